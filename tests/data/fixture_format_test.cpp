/*
 * Reads two fixture files through the packed data file and compares the parsed result as text: an
 * ASE shape node by node, and a UTF-16 menu block by block. SetUp packs both and opens the result
 * as the current data file, which is how the readers find them by name; TearDown closes it.
 */
#include "data/packed_file.h"
#include "data/section_file.h"
#include "data/text_file.h"
#include "tests/data/packed_fixture.h"
#include "tests/data/tree_dump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace data_test;

namespace {

std::vector<uint8_t> Fixture(const std::string& name)
{
    // Binary mode keeps the bytes as they are, which the UTF-16 text needs.
    std::ifstream file(std::string(ORMEL_DATA_FIXTURES) + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class FixtureFormatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CompoundTreeNode root;
        AddStream(&root, "Levels/shape.ase", Fixture("shape.ase"));
        AddStream(&root, "Gonfig/menu.txt", Fixture("menu_utf16.txt"));
        UsePackedData(root);
    }
    void TearDown() override { ClosePackedDataFile(); }
};

TEST_F(FixtureFormatTest, ShapeFile)
{
    CTextFile file("Levels\\shape.ase");
    ASSERT_TRUE(file.IsOpened());
    EXPECT_EQ(DumpAll([&] { return file.ReadNode(); }),
        "3DSMAX_ASCIIEXPORT(i200) | COMMENT('Ormelund path sample') | "
        "SHAPEOBJECT({NODE_NAME('Line01')} {SHAPE_LINECOUNT(i1)} {SHAPE_LINE(i0 {SHAPE_VERTEXCOUNT(i3)} "
        "{SHAPE_VERTEX_KNOT(i0 f-12.5 f304 f0)} {SHAPE_VERTEX_INTERP(i1 f120 f280.25 f0)} "
        "{SHAPE_VERTEX_KNOT(i2 f400 f300 f0)})}) | $");
}

TEST_F(FixtureFormatTest, MenuSectionFile)
{
    CSectionFile file("Gonfig\\menu.txt");
    ASSERT_TRUE(file.IsOpened());
    // The UTF-16 letters come out as single Windows-1252 bytes, \xF6 and \xDF.
    EXPECT_EQ(DumpAll([&] { return file.ReadBlock(); }),
        "MENU({BACKGROUND('Graphics\\menu_back.tga')} {BUTTON('Weiter' i120 f45.5)} "
        "{TEXT('Gr\xF6\xDF" "e und Ma\xDF')}) | END(i1) | $");
}

}  // namespace
