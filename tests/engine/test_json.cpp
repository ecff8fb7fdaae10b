/*
 * Checks the JSON reader and writer with tables of texts and with single cases. Accepted texts are
 * parsed and dumped again, so one comparison with a compact string covers structure, key order and
 * string contents. Refused texts must give an error at an exact line and column. Later cases
 * change the read options, first to turn trailing commas off and then to read the looser save
 * texts. The last ones check that Escape and Parse undo each other.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{

struct AcceptedCase
{
    std::string name;
    std::string text;
    std::string compact; // the tree, written back compactly
};

// Default reading: plain JSON plus a comma before a closing bracket or brace.
TEST(JsonParse, AcceptsTrailingCommasAndLeavesStringsAlone)
{
    // The string cases depend on finding where a string really ends. In "x\",]" the escaped quote
    // does not end it, so the comma and bracket are contents; in "\\" the backslashes form a pair,
    // so the quote after them does end it.
    const std::vector<AcceptedCase> cases = {
        {"save example", R"({"Save":[{"PlayerCount":3,}],})", R"({"Save":[{"PlayerCount":3}]})"},
        {"array", "[1,2,3,]", "[1,2,3]"},
        {"blank before closer", "[1 ,\n\t]", "[1]"},
        {"nested", R"({"a":{"b":[1,{"c":2,},],},})", R"({"a":{"b":[1,{"c":2}]}})"},
        {"commas and closers in strings", R"({"s":"a,]}","t":",}",})", R"({"s":"a,]}","t":",}"})"},
        {"escaped quote before comma", R"({"s":"x\",]",})", R"({"s":"x\",]"})"},
        {"escaped backslash ends string", R"({"s":"\\",})", R"({"s":"\\"})"},
        {"key order kept", R"({"b":1,"a":2,})", R"({"b":1,"a":2})"},
        {"plain JSON untouched", R"({"x":[true,false,null,-1.5,"é"]})",
         R"({"x":[true,false,null,-1.5,"é"]})"},
    };
    for (const AcceptedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const JsonResult result = Json::Parse(c.text);
        // Fatal, because comparing the value of a failed parse would only add a second, misleading
        // mismatch.
        ASSERT_TRUE(result.Ok()) << result.Error().Describe();
        EXPECT_EQ(Json::Dump(result.Value()), c.compact);
    }
}

TEST(JsonParse, NumbersReadBackAsIntegers)
{
    const JsonResult result = Json::Parse(R"({"Save":[{"PlayerCount":3,}],})");
    ASSERT_TRUE(result.Ok());
    const JsonValue& count = result.Value()["Save"][0]["PlayerCount"];
    // The kind is checked before the value, since get<int>() could also give 3 for a number stored
    // as floating point.
    ASSERT_TRUE(count.is_number_integer());
    EXPECT_EQ(count.get<int>(), 3);
}

struct RefusedCase
{
    std::string name;
    std::string text;
    // Line and column count from 1. When the input runs out, the column is one past the last
    // character: {"a":1, has seven characters and is refused at column 8.
    std::size_t line;
    std::size_t column;
    std::string says; // part of the message
};

TEST(JsonParse, RefusesBrokenTextAndSaysWhere)
{
    // The column marks where reading stopped, not where a token began. In "missing comma" the
    // token "b" spans columns 8 to 10 and the error is at 10; on the later line, tru spans 8 to 10
    // and the error is at 11, where the literal breaks off.
    const std::vector<RefusedCase> cases = {
        {"unterminated string", R"({"a":"abc)", 1, 10, "missing closing quote"},
        {"missing bracket", R"({"a":[1,2})", 1, 10, "expected ']'"},
        {"missing brace at end", R"({"a":1,)", 1, 8, "unexpected end of input"},
        {"garbage", "hello", 1, 1, "invalid literal"},
        {"empty", "", 1, 1, "unexpected end of input"},
        {"double comma", "[1,,2]", 1, 4, "unexpected ','"},
        {"comma with no value before it", "[,]", 1, 2, "unexpected ','"},
        {"stray closer", "[1]]", 1, 4, "expected end of input"},
        {"on a later line", "{\n  \"a\": tru\n}", 2, 11, "invalid literal"},
        {"missing comma", R"({"a":1 "b":2})", 1, 10, "expected '}'"},
        {"bad UTF-8", "\"\xff\"", 1, 2, "UTF-8"},
    };
    for (const RefusedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const JsonResult result = Json::Parse(c.text);
        ASSERT_FALSE(result.Ok());
        // A refused text leaves a null value, not the part of the tree read before the error.
        EXPECT_TRUE(result.Value().is_null());
        EXPECT_EQ(result.Error().line, c.line);
        EXPECT_EQ(result.Error().column, c.column);
        EXPECT_NE(result.Error().message.find(c.says), std::string::npos) << result.Error().message;
        // A search backwards from position 0 can match only at the start, so this tests that the
        // description begins with the position.
        EXPECT_EQ(result.Error().Describe().rfind("line " + std::to_string(c.line) + ", column ", 0), 0u);
    }
}

TEST(JsonParse, TrailingCommasCanBeRefused)
{
    const JsonResult result = Json::Parse("[1,]", JsonReadOptions{false, false, false});
    ASSERT_FALSE(result.Ok());
    // Column 4 is the closing bracket: the comma becomes an error only once no value follows it.
    EXPECT_EQ(result.Error().column, 4u);
}

// The save texts close an object with "]" and leave the outermost object open.
TEST(JsonParse, SaveTextsAsTheGameWritesThem)
{
    const JsonReadOptions save = JsonReadOptions::SaveText();

    // Three brackets are opened here and only two closed, yet the nested value must still be found
    // in its place.
    const JsonResult count = Json::Parse(R"({"Save":[{"PlayerCount":3,]})", save);
    ASSERT_TRUE(count.Ok()) << count.Error().Describe();
    EXPECT_EQ(count.Value()["Save"][0]["PlayerCount"].get<int>(), 3);

    // This text is balanced and departs from plain JSON only by its trailing commas, so the save
    // options must read properly closed objects too.
    const JsonResult tiles =
        Json::Parse(R"({"TileData":[{"Tile":0,"Owned":6,"Mortgage":-1,"Houses":0,"Hotel":0,},)"
                    R"({"Tile":1,"Owned":2,"Mortgage":1,"Houses":4,"Hotel":1,},]})",
                    save);
    ASSERT_TRUE(tiles.Ok()) << tiles.Error().Describe();
    ASSERT_EQ(tiles.Value()["TileData"].size(), 2u);
    EXPECT_EQ(tiles.Value()["TileData"][0]["Mortgage"].get<int>(), -1);
    EXPECT_EQ(tiles.Value()["TileData"][1]["Houses"].get<int>(), 4);

    // The quotes and the backslash would end or corrupt the string if the name were pasted in
    // unescaped.
    const std::string name = "Bo \"Big\" \\ Banker";
    const JsonResult pawns = Json::Parse(R"({"PawnData":[{"TileID":10,"Owner":1,"Money":-150,"Name":")" +
                                             Json::Escape(name) + R"(",},]})",
                                         save);
    ASSERT_TRUE(pawns.Ok()) << pawns.Error().Describe();
    EXPECT_EQ(pawns.Value()["PawnData"][0]["Money"].get<int>(), -150);
    EXPECT_EQ(pawns.Value()["PawnData"][0]["Name"].get<std::string>(), name);
}

TEST(JsonParse, SaveTextsStillRefuseBrokenText)
{
    const JsonReadOptions save = JsonReadOptions::SaveText();

    const JsonResult unterminated = Json::Parse(R"({"Log":"half)", save);
    ASSERT_FALSE(unterminated.Ok());
    EXPECT_NE(unterminated.Error().message.find("missing closing quote"), std::string::npos);

    // The closers added at the end are ours, so the error names the end of the caller's text.
    const JsonResult cut = Json::Parse(R"({"a":)", save);
    ASSERT_FALSE(cut.Ok());
    EXPECT_EQ(cut.Error().column, 6u);
    EXPECT_NE(cut.Error().message.find("unexpected end of input"), std::string::npos) << cut.Error().message;

    // Leniency covers closers that are wrong or absent; a closer with nothing open is still
    // refused.
    EXPECT_FALSE(Json::Parse("]", save).Ok());
}

TEST(JsonWrite, DumpIsCompactAndEscapeGivesStringContents)
{
    JsonValue tree;
    tree["Tile"] = 3;
    tree["Name"] = "a \"b\"";
    tree["List"] = {1, 2};
    // Keys come out in the order they were assigned, not sorted: Tile, Name, List.
    EXPECT_EQ(Json::Dump(tree), R"({"Tile":3,"Name":"a \"b\"","List":[1,2]})");

    EXPECT_EQ(Json::Escape("a\"b\\c\nd\x01 é"), "a\\\"b\\\\c\\nd\\u0001 é");
    EXPECT_EQ(Json::Escape(""), "");

    // Whatever a name holds, its escaped form reads back as the same text.
    const std::string odd = "\" ,] }{ \t\\n";
    // The text ends in a backslash and the letter n, two characters that must not come back as one
    // newline. The comma after the string also relies on the default reading.
    const JsonResult back = Json::Parse("[\"" + Json::Escape(odd) + "\",]");
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.Value()[0].get<std::string>(), odd);
}

} // namespace
