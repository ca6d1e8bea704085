/*
 * Writes and reads the player's name as a count without the terminator, low-byte-first units and a
 * zero unit; "Al" takes 4 + 4 + 2 = 10 bytes.
 */
#include "profile/common_usr.h"

#include "profile/byte_io.h"

std::vector<std::uint8_t> EncodeCommonUsr(const std::u16string& name) {
  CByteWriter out;
  out.U32(static_cast<std::uint32_t>(name.size()));
  for (char16_t c : name) {
    out.Buffer().push_back(static_cast<std::uint8_t>(c & 0xff));
    out.Buffer().push_back(static_cast<std::uint8_t>(c >> 8));
  }
  out.Buffer().push_back(0);
  out.Buffer().push_back(0);
  return std::move(out.Buffer());
}

std::optional<std::u16string> DecodeCommonUsr(const std::vector<std::uint8_t>& bytes) {
  CByteReader in(bytes);
  std::uint32_t count = 0;
  if (!in.U32(&count)) return std::nullopt;
  // The name limit is tested first, so count + 1 cannot wrap. Passing both tests means no read in
  // the loop below can fail.
  if (count > kMaxPlayerNameUnits || count + 1 > in.Remaining() / 2) return std::nullopt;
  std::u16string name(count + 1, u'\0');
  for (std::uint32_t i = 0; i <= count; ++i) {
    std::uint8_t unit[2];
    in.Bytes(unit, 2);
    name[i] = static_cast<char16_t>(unit[0] | (unit[1] << 8));
  }
  if (name.back() != u'\0') return std::nullopt;
  name.pop_back();
  return name;
}
