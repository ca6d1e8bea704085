/*
 * Extracts polyline points from ASE shape text. ShapeTokens cuts the text into tokens, and
 * ParseShapeKnots walks them with a stack of open block keys, so a knot counts only at its proper
 * nesting. LoadShapeKnots feeds it a file's text.
 */
#include "particles/shape_knots.h"

#include <cctype>
#include <cstdlib>

#include "particles/particle_data_file.h"

namespace {

class ShapeTokens {
public:
    // Keeps only a reference, so the text must outlive the tokenizer.
    explicit ShapeTokens(const std::string& text) : m_text(text) {}

    // The next token: "{", "}", "*KEY", a quoted string (quotes dropped) or a bare word; empty
    // at the end.
    std::string Next()
    {
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
        if (m_pos >= m_text.size())
            return {};
        const char c = m_text[m_pos];
        if (c == '{' || c == '}') {
            ++m_pos;
            return std::string(1, c);
        }
        if (c == '"') {
            const size_t end = m_text.find('"', m_pos + 1);
            const size_t stop = end == std::string::npos ? m_text.size() : end;
            // The opening quote stays on the token, so an empty quoted string is not taken for the
            // end of the text, nor a quoted brace or asterisk for a block or key.
            std::string token = "\"" + m_text.substr(m_pos + 1, stop - m_pos - 1);
            m_pos = stop == m_text.size() ? stop : stop + 1;
            return token;
        }
        const size_t start = m_pos;
        while (m_pos < m_text.size() && !std::isspace(static_cast<unsigned char>(m_text[m_pos])) &&
               m_text[m_pos] != '{' && m_text[m_pos] != '}')
            ++m_pos;
        return m_text.substr(start, m_pos - start);
    }

private:
    const std::string& m_text;
    size_t m_pos = 0;
};

bool IsKey(const std::string& token) { return !token.empty() && token[0] == '*'; }

// Text that does not start with a number gives 0.
float ToFloat(const std::string& token) { return std::strtof(token.c_str(), nullptr); }

} // namespace

std::vector<ParticleVec2> ParseShapeKnots(const std::string& text)
{
    std::vector<ParticleVec2> points;
    ShapeTokens tokens(text);
    std::vector<std::string> blocks;  // keys of the open blocks
    std::string token = tokens.Next();
    while (!token.empty()) {
        if (token == "}") {
            if (!blocks.empty())
                blocks.pop_back();
            token = tokens.Next();
            continue;
        }
        if (!IsKey(token)) {
            token = tokens.Next();
            continue;
        }
        const std::string key = token.substr(1);
        std::vector<std::string> values;
        token = tokens.Next();
        while (!token.empty() && !IsKey(token) && token != "{" && token != "}") {
            values.push_back(token);
            token = tokens.Next();
        }
        // The stack must hold exactly these two keys, so knots in deeper or other blocks are
        // passed over.
        const bool inLine = blocks.size() == 2 && blocks[0] == "SHAPEOBJECT" && blocks[1] == "SHAPE_LINE";
        // The values 0 10 2 5 give the point (10, -5); index and y are dropped.
        if (key == "SHAPE_VERTEX_KNOT" && inLine && values.size() >= 4)
            points.push_back({ToFloat(values[1]), -ToFloat(values[3])});
        if (token == "{") {
            // A key is pushed only at its brace, so keys without a block leave the nesting alone.
            blocks.push_back(key);
            token = tokens.Next();
        }
    }
    return points;
}

std::vector<ParticleVec2> LoadShapeKnots(const std::string& fileName)
{
    std::string text;
    if (!ReadParticleDataFile("Levels\\" + fileName, text))
        return {};
    return ParseShapeKnots(text);
}
