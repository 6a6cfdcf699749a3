#include "Utils/Model/CoreUtils/Files/FileMethods.h"

#include <gtest/gtest.h>

namespace {

InternationalString S(const char16_t* text) { return InternationalString(text); }

TEST(FilePaths, ComposePath) {
    EXPECT_EQ(FileMethods::composePath(u"C:\\data", u"sub/", u"xml"), S(u"C:/data/sub.xml"));
    EXPECT_EQ(FileMethods::composePath(nullptr, u"a", nullptr), S(u"a"));
    EXPECT_EQ(FileMethods::composePath(u"/", u"a", u""), S(u"/a."));
    EXPECT_EQ(FileMethods::composePath(u"/x/", u"a", u".txt"), S(u"/x/a.txt"));
    EXPECT_EQ(FileMethods::composePath(u"", u"a", u"b"), S(u"a.b"));
}

TEST(FilePaths, TakingPathsApart) {
    struct Case {
        const char16_t* path;
        const char16_t* directory;
        const char16_t* nameAndExt;
        const char16_t* name;
        const char16_t* extension;
    };
    const Case cases[] = {
        {u"/a.b/file", u"/a.b", u"file", u"file", u""},
        {u"/dir/name.ext", u"/dir", u"name.ext", u"name", u"ext"},
        {u"x.tar.gz", u"", u"x.tar.gz", u"x.tar", u"gz"},
        {u"/dir/name.", u"/dir", u"name.", u"name", u""},
        {u"\\dir\\name.ext", u"/dir", u"name.ext", u"\\dir\\name", u"ext"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(S(c.path).toUtf8());
        EXPECT_EQ(FileMethods::getPathFromFilename(c.path), S(c.directory));
        EXPECT_EQ(FileMethods::isPathPresent(c.path), !S(c.directory).empty());
        EXPECT_EQ(FileMethods::getFilenameAndExtFromPath(c.path), S(c.nameAndExt));
        EXPECT_EQ(FileMethods::getFilenameFromPath(c.path), S(c.name));
        EXPECT_EQ(FileMethods::getExtensionFromFilename(c.path), S(c.extension));
    }
    EXPECT_EQ(FileMethods::getPathFromFilename(nullptr), S(u""));
}

TEST(FilePaths, SetFileExtensionAndBuildExtension) {
    InternationalString path = u"C:\\a\\b.txt";
    FileMethods::setFileExtension(path, u"xml");
    EXPECT_EQ(path, S(u"C:/a/b.xml"));
    FileMethods::setFileExtension(path, nullptr);
    EXPECT_EQ(path, S(u"C:/a/b"));
    InternationalString dotted = u"/a.d/b";
    FileMethods::setFileExtension(dotted, u".c");
    EXPECT_EQ(dotted, S(u"/a.d/b.c"));
    EXPECT_EQ(FileMethods::buildExtension(nullptr), S(u""));
    EXPECT_EQ(FileMethods::buildExtension(u""), S(u"."));
    EXPECT_EQ(FileMethods::buildExtension(u".x"), S(u".x"));
}

TEST(FilePaths, AppendValidNamesAndComparisons) {
    EXPECT_EQ(FileMethods::appendPath(u"", u"n"), S(u"n"));
    EXPECT_EQ(FileMethods::appendPath(u"/a/", u"n"), S(u"/a/n"));
    EXPECT_EQ(FileMethods::appendPath(u"/a", u"n"), S(u"/a/n"));
    EXPECT_EQ(FileMethods::getValidFilename(u"a/b:c.txt", u'_'), S(u"a_b_c_txt"));
    EXPECT_EQ(FileMethods::getValidFilename(u"\\?*\"<>|é", u'-'), S(u"-------é"));
    EXPECT_TRUE(FileMethods::isTheSameDirectory(u"/x/", u"\\x"));
    EXPECT_FALSE(FileMethods::isTheSameDirectory(u"/X", u"/x"));
    EXPECT_FALSE(FileMethods::isTheSameDirectory(nullptr, u"/x"));
}

TEST(FilePaths, EscapeForCSV) {
    EXPECT_EQ(FileMethods::escapeForCSV(S(u"a,\"b\"")), S(u"\"a,\"\"b\"\"\""));
    EXPECT_EQ(FileMethods::escapeForCSV(S(u"a\"b")), S(u"a\"b"));
    EXPECT_EQ(FileMethods::escapeForCSV(S(u"")), S(u""));
}

}  // namespace
