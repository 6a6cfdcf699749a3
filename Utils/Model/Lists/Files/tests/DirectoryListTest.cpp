#include "Utils/Model/Lists/Files/FilesInDirList.h"
#include "Utils/Model/Lists/ListModelListener.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using orv::test::TempDir;
using orv::test::writeFileBytes;

InternationalString U(const fs::path& path) { return InternationalString::fromUtf8(path.string()); }

// Keeps the element pointers a view would keep, as the list reports them.
class ElementMirror : public ListModelListener {
public:
    void itemsChanged(const ListModel& /*model*/, const std::vector<void*>& /*items*/) override {}
    void itemsInserted(const ListModel& model, const std::vector<int>& indices) override {
        for (const int index : indices) {
            elements.insert(elements.begin() + index, model.getElementAt(index));
        }
    }
    void itemsRemoved(const ListModel& /*model*/, const std::vector<int>& indices,
                      const std::vector<void*>& items) override {
        for (std::size_t i = indices.size(); i-- > 0;) {
            EXPECT_EQ(elements[static_cast<std::size_t>(indices[i])], items[i]);
            elements.erase(elements.begin() + indices[i]);
        }
    }

    std::vector<void*> elements;
};

std::string nameAt(const ListModel& list, int index) {
    return static_cast<const InternationalString*>(list.getElementAt(index))->toUtf8();
}

// The list a view shows: every file the reader keeps is told as it comes, and the
// element pointers the view kept still name the same files after later additions.
TEST(DirectoryListTest, AFileListTellsItsListenersOfEachFileAndOfClearing) {
    TempDir dir;
    for (int i = 0; i < 40; ++i) {
        writeFileBytes(dir / ("f" + std::to_string(i) + ".xml"), "x");
    }
    writeFileBytes(dir / "notes.txt", "x");
    fs::create_directory(dir / "sub.xml");
    fs::create_symlink("/etc/passwd", dir / "link.xml");

    FilesInDirList files;
    ElementMirror view;
    files.addListModelListener(view);
    files.readDirectory(U(dir.path()).c_str(), u"*.xml|*.txt");

    ASSERT_EQ(files.getSize(), 41);
    EXPECT_EQ(files.getEntireList(), std::vector<const void*>(view.elements.begin(), view.elements.end()));
    EXPECT_EQ(nameAt(files, 40), "notes.txt");  // the second pattern's matches come after the first's
    for (int i = 0; i < files.getSize(); ++i) {
        EXPECT_EQ(static_cast<const InternationalString*>(view.elements[static_cast<std::size_t>(i)])->toUtf8(),
                  nameAt(files, i));
    }

    files.clear();
    EXPECT_EQ(files.getSize(), 0);
    EXPECT_TRUE(view.elements.empty());
    files.clear();  // nothing left to report
    files.removeListModelListener(view);
}

}  // namespace
