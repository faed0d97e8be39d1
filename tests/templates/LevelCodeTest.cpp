// SPDX-License-Identifier: MIT
// Level codes: every shipped map comes back byte for byte, a code given out
// once still reads, and a bad code is refused with one sentence.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.hpp"
#include "templates/LevelCode.hpp"
#include "templates/LevelMap.hpp"
#include "templates/LevelScenes.hpp"
#include "templates/SmallMap.hpp"

using namespace treadfire;
using treadfire::testing::kSmallMap;
using treadfire::testing::replace_first;

namespace {

// Sends texts through encode_level_code and back, and checks the two ways of reading a code.
// decode_level_code returns the packed text whatever it says, while read_level_code also parses
// that text as a map, so a code can decode well and still be refused as a level. Both report
// trouble through an error string. `paste_safe` accepts ASCII letters and digits only, the
// characters that get through a chat or a link unharmed.
bool paste_safe(const std::string& code) {
    for (char c : code)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

}  // namespace

TEST(LevelCodeTest, EveryShippedMapComesBackByteForByte) {
    for (const std::string& name : content::level_scene_names()) {
        const std::string text = treadfire::testing::read_file(LevelMap::path_for(name));
        ASSERT_FALSE(text.empty()) << name;
        const std::string code = encode_level_code(text);
        EXPECT_TRUE(paste_safe(code)) << name << ": " << code;
        // The bound is strict: a map of 400 bytes needs a code of 199 characters or fewer.
        EXPECT_LT(code.size(), text.size() / 2) << name;
        std::string back, error;
        ASSERT_TRUE(decode_level_code(code, back, error)) << name << ": " << error;
        EXPECT_EQ(back, text) << name;
        // Read as a level, it is the map the file gives.
        auto from_code = read_level_code(code, error);
        ASSERT_TRUE(from_code) << name << ": " << error;
        auto from_file = LevelMap::parse(text, name + ".map", error);
        ASSERT_TRUE(from_file) << error;
        EXPECT_EQ(from_code->rows, from_file->rows) << name;
        EXPECT_EQ(from_code->ALLLEVEL, from_file->ALLLEVEL) << name;
        EXPECT_EQ(from_code->Cname_next_level, from_file->Cname_next_level) << name;
    }
}

// Every text is encoded once and then decoded from four pasted forms: as it is, broken over lines,
// with blanks around it, and at the end of a link. The texts need not be maps, since decoding does
// not apply the map rules.
TEST(LevelCodeTest, AnyTextComesBackAsItWasPasted) {
    std::string every_byte;
    // The zero byte is among these, so the codec has to go by the length of the text and not by a
    // terminator.
    for (int b = 0; b < 256; ++b) every_byte.push_back(static_cast<char>(b));
    std::string widest = "location: forest\ngrid:\n";
    // Each row repeats one character 64 times, and the rows take turns through the five: row 0 is
    // all '#', row 1 all '.', and row 5 is '#' again.
    for (int row = 0; row < 64; ++row) widest += std::string(64, "#.1TB"[row % 5]) + "\n";
    const std::string longest(level_code_max_text, 'x');
    const std::string small = kSmallMap;
    // Just two line ends are changed, so the text mixes both kinds. A codec that made line ends
    // uniform would not give it back byte for byte.
    const std::string crlf =
        replace_first(replace_first(small, "\n", "\r\n"), "grid:\n", "grid:\r\n");
    for (const std::string& text : {std::string(), small, crlf, every_byte, widest, longest}) {
        // Even the empty text needs a real code, because decoding refuses an empty one. It must
        // have at least 7 characters too, or substr(7) below would throw.
        const std::string code = encode_level_code(text);
        ASSERT_TRUE(paste_safe(code)) << code;
        // As a chat or a page may hand it back: broken over lines, in a link.
        const std::string broken = code.substr(0, 7) + "\n " + code.substr(7);
        for (const std::string& pasted :
             {code, broken, "  " + code + "\r\n", "https://example.org/play/#level=" + code}) {
            // Starting from a filled string shows that decoding the empty text really clears the
            // output.
            std::string back = "unchanged", error;
            ASSERT_TRUE(decode_level_code(pasted, back, error)) << error;
            EXPECT_EQ(back, text);
        }
    }
    // One character over the limit gives an empty string in place of a code; `longest` itself,
    // right at the limit, still has to work.
    EXPECT_EQ(encode_level_code(longest + "x"), "");
}

TEST(LevelCodeTest, ACodeGivenOutOnceStillReads) {
    // Written by this format's first version: a change to the packing that
    // breaks it breaks every code players have shared.
    const char* kGivenOut = "TF1fULEc6eJSMwLLHu7oz38Y57r17q4nLXvTCYkPF7cGaw3DhpKoRrocvt8t71UZL";
    std::string back, error;
    ASSERT_TRUE(decode_level_code(kGivenOut, back, error)) << error;
    EXPECT_EQ(back, kSmallMap);
    // This pins the encoder as well: a change that still reads old codes but packs the same map
    // differently fails here.
    EXPECT_EQ(encode_level_code(kSmallMap), kGivenOut);
}

TEST(LevelCodeTest, BadCodesAreRefusedWithOneSentence) {
    const std::string good = encode_level_code(kSmallMap);
    // Drops "TF1", the mark and the version digit, so that another version can be put in front of
    // the same body.
    const std::string body = good.substr(3);
    const std::string two_starts =
        encode_level_code(replace_first(kSmallMap, "#..b.B..#", "#..bPB..#"));
    std::string flipped = good;
    // Both letters may occur in a code and the new one always differs from the old, so the damage
    // is not caught as a forbidden character. In the 65-character code of kSmallMap, index 32
    // turns from 'L' to 'z'.
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'z' ? 'y' : 'z';
    // Columns count from 1 through the pasted string, line breaks included: the three blanks of "
    // \n " give column 4, and the link of 27 characters gives column 28.
    const struct {
        const char* what;
        std::string code;
        std::string error;
    } cases[] = {
        {"empty", "", "code:1:1: the level code is empty"},
        {"blanks", " \n ", "code:1:4: the level code is empty"},
        {"link without a code", "https://example.org/#level=",
         "code:1:28: the link holds no level code after \"#level=\""},
        {"foreign text", "hello, is this the level?",
         "code:1:1: this is not a level code (a level code starts with \"TF\")"},
        {"a map itself", kSmallMap,
         "code:1:1: this is not a level code (a level code starts with \"TF\")"},
        {"mark only", "TF", "code:1:3: the level code is cut short after its first characters"},
        {"newer version", "TF2" + body,
         "code:1:3: this level code is of version '2', which this game cannot read (it reads "
         "version 1)"},
        {"misread letter", good.substr(0, 9) + "O" + good.substr(10),
         "code:1:10: 'O' cannot be in a level code (it holds only letters and digits, without 0, "
         "O, I and l)"},
        {"truncated", good.substr(0, good.size() - 11),
         "code:1:" + std::to_string(good.size() - 10) +
             ": the level code is cut short (11 characters are missing)"},
        {"truncated inside a block", good.substr(0, good.size() - 1),
         "code:1:" + std::to_string(good.size()) +
             ": the level code is cut short (1 character is missing)"},
        {"one character changed", flipped,
         "code:1:1: the level code is damaged; copy it again from where it came"},
        {"two codes run together", good + good,
         "code:1:1: the level code is damaged; copy it again from where it came"},
        {"a valid code of a map the rules refuse", two_starts,
         "code:1:1: the level in this code breaks the map rules at line 16, column 5: second "
         "player start 'P' (only one allowed)"},
    };
    for (const auto& c : cases) {
        std::string text = "unchanged", error;
        EXPECT_FALSE(read_level_code(c.code, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        // The code with two player starts is left out because it decodes without trouble; only the
        // map rules refuse it.
        if (c.code != two_starts) {
            EXPECT_FALSE(decode_level_code(c.code, text, error)) << c.what;
            // A refused code must leave the caller's text as it was.
            EXPECT_EQ(text, "unchanged") << c.what;
        }
    }
}
