/*
 * Turns 32-bit words, floats and raw bytes into a little-endian byte stream and back, whatever the
 * byte order of the machine. The signed and float forms go through U32, so that order is settled
 * in one place, and the reader's position moves only when a read succeeds.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

// Little-endian words into a growing buffer.
class CByteWriter {
public:
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + size);
  }
  // The live buffer, not a copy: callers may append single bytes to it or move it out when done.
  std::vector<std::uint8_t>& Buffer() { return m_bytes; }

private:
  std::vector<std::uint8_t> m_bytes;
};

// Checked little-endian reads: a read past the end fails and leaves the target alone.
class CByteReader {
public:
  // Borrows the bytes, which must outlive the reader.
  CByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  explicit CByteReader(const std::vector<std::uint8_t>& bytes)
      : CByteReader(bytes.data(), bytes.size()) {}

  bool U32(std::uint32_t* v) {
    if (Remaining() < 4) return false;
    std::uint32_t r = 0;
    for (int i = 0; i < 4; ++i) r |= static_cast<std::uint32_t>(m_data[m_pos + i]) << (8 * i);
    m_pos += 4;
    *v = r;
    return true;
  }
  bool I32(std::int32_t* v) {
    std::uint32_t u;
    if (!U32(&u)) return false;
    *v = static_cast<std::int32_t>(u);
    return true;
  }
  bool F32(float* v) {
    std::uint32_t u;
    if (!U32(&u)) return false;
    *v = std::bit_cast<float>(u);
    return true;
  }
  bool Bytes(void* out, std::size_t size) {
    // Compared with what is left rather than as m_pos + size, which could wrap round for a huge
    // size.
    if (Remaining() < size) return false;
    std::memcpy(out, m_data + m_pos, size);
    m_pos += size;
    return true;
  }
  std::size_t Remaining() const { return m_size - m_pos; }
  std::size_t Position() const { return m_pos; }

private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};
