#include "Utils/Model/Lists/tests/CharSource.h"
#include "Utils/Model/Lists/tests/ListTestText.h"
#include "Utils/Model/Lists/FilterModel.h"
#include "Utils/Model/Lists/FilterPred.h"
#include "Utils/Model/Lists/ListModel.h"

#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using lists_test::CharSource;
using lists_test::contents;
using lists_test::join;

// Shows upper-case letters, or with lowerToo also lower-case ones.
class UpperCasePred : public FilterPred {
public:
    bool accept(const void* pElement) const override {
        const auto c = static_cast<unsigned char>(*static_cast<const char*>(pElement));
        return std::isupper(c) != 0 || (lowerToo && std::islower(c) != 0);
    }
    void setLowerToo(bool value) {
        lowerToo = value;
        notifyFilterChange();
    }
    bool lowerToo = false;
};


class Journal : public ListModelListener {
public:
    void itemsChanged(const ListModel&, const std::vector<void*>& items) override {
        lines.push_back("changed " + join(items));
    }
    void itemsInserted(const ListModel&, const std::vector<int>& indices) override {
        lines.push_back("inserted " + join(indices));
    }
    void itemsRemoved(const ListModel&, const std::vector<int>& indices, const std::vector<void*>& items) override {
        lines.push_back("removed " + join(indices) + " " + join(items));
    }
    void modelChanged(const ListModel&) override { lines.push_back("reset"); }
    std::vector<std::string> lines;
};


std::string expectedView(const CharSource& source, const FilterPred& pred) {
    std::string text;
    for (void* pItem : source.items) {
        if (pred.accept(pItem)) {
            text += *static_cast<char*>(pItem);
        }
    }
    return text;
}

struct Pipeline {
    explicit Pipeline(const std::string& text) : source(text), filter(pred) {
        filter.setListModel(source);
        filter.addListModelListener(journal);
    }
    ~Pipeline() {
        filter.removeListModelListener(journal);
        filter.clearListModel();
    }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    UpperCasePred pred;
    CharSource source;
    FilterModel filter;
    Journal journal;
};

struct Case {
    const char* name;
    const char* source;
    std::function<void(Pipeline&)> act;
    std::vector<std::string> expectedReports;
    const char* expectedView;
};

TEST(FilterModelTest, TranslatesSourceNotifications) {
    const std::vector<Case> cases = {
        {"accepted insertion between shown elements", "aBcD", [](Pipeline& p) { p.source.insert({{2, 'X'}}); },
         {"inserted [1]"}, "BXD"},
        {"two accepted insertions among accepted [0,2,5]", "AxBxxC",
         [](Pipeline& p) { p.source.insert({{1, 'D'}, {3, 'E'}}); }, {"inserted [1,2]"}, "ADEBC"},
        {"insertion positions given descending", "AxBxxC", [](Pipeline& p) { p.source.insert({{3, 'E'}, {1, 'D'}}); },
         {"inserted [1,2]"}, "ADEBC"},
        {"rejected insertion reports nothing", "AB", [](Pipeline& p) { p.source.insert({{1, 'x'}}); }, {}, "AB"},
        {"insertion before trailing rejected elements keeps their flags", "Axx",
         [](Pipeline& p) {
             p.source.insert({{1, 'B'}});
             p.source.change({{3, 'C'}});
         },
         {"inserted [1]", "inserted [2]"}, "ABC"},
        {"insertion at the end", "Ab", [](Pipeline& p) { p.source.insert({{2, 'C'}, {3, 'd'}, {4, 'E'}}); },
         {"inserted [1,2]"}, "ACE"},
        {"removal where only one was accepted", "AbCDe", [](Pipeline& p) { p.source.remove({1, 3}); },
         {"removed [2] D"}, "AC"},
        {"removal of rejected elements shifts the mapping", "abCdE", [](Pipeline& p) {
             p.source.remove({0, 1, 3});
             p.source.change({{1, 'F'}});
         },
         {"changed F"}, "CF"},
        {"single change that hides", "aBc", [](Pipeline& p) { p.source.change({{1, 'b'}}); }, {"removed [0] b"}, ""},
        {"single change that stays shown", "aBc", [](Pipeline& p) { p.source.change({{1, 'Q'}}); }, {"changed Q"},
         "Q"},
        {"single change that stays hidden", "aBc", [](Pipeline& p) { p.source.change({{2, 'z'}}); }, {}, "B"},
        {"single change that shows", "aBc", [](Pipeline& p) { p.source.change({{2, 'C'}}); }, {"inserted [1]"},
         "BC"},
        {"batch change that hides one and keeps one", "ABcD",
         [](Pipeline& p) { p.source.change({{1, 'b'}, {3, 'E'}}); }, {"removed [1] b", "changed E"}, "AE"},
        {"batch change that shows two", "aBcd", [](Pipeline& p) { p.source.change({{0, 'A'}, {3, 'D'}}); },
         {"inserted [0,2]"}, "ABD"},
        {"batch change that shows and hides", "aBcd", [](Pipeline& p) { p.source.change({{0, 'A'}, {1, 'b'}}); },
         {"reset"}, "A"},
        {"predicate change that only shows", "aBc", [](Pipeline& p) { p.pred.setLowerToo(true); },
         {"inserted [0,2]"}, "aBc"},
        {"predicate change that only hides", "aBcD",
         [](Pipeline& p) {
             p.pred.setLowerToo(true);
             p.journal.lines.clear();
             p.pred.setLowerToo(false);
         },
         {"removed [0,2] ac"}, "BD"},
        {"source reset reports every shown element changed", "aBcD",
         [](Pipeline& p) {
             p.source.items.erase(p.source.items.begin());
             p.source.notifyModelChanged();
         },
         {"changed BD"}, "BD"},
        {"a new source reports every shown element changed", "aB",
         [](Pipeline& p) {
             static CharSource other("XyZ");
             p.filter.setListModel(other);
             EXPECT_EQ(contents(p.filter), "XZ");
             p.filter.setListModel(p.source);
         },
         {"changed ", "changed XZ", "changed ", "changed B"}, "B"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        AssertionCapture assertions;
        Pipeline pipeline(row.source);
        row.act(pipeline);
        EXPECT_EQ(pipeline.journal.lines, row.expectedReports);
        EXPECT_EQ(contents(pipeline.filter), row.expectedView);
        EXPECT_EQ(contents(pipeline.filter), expectedView(pipeline.source, pipeline.pred));
        EXPECT_EQ(assertions.count(), 0U);
    }
}

TEST(FilterModelTest, StageHearsBeforeListenersOfTheSource) {
    Pipeline pipeline("aB");
    Journal sourceListener;
    std::string seenByListener;
    struct Peek : Journal {
        std::function<void()> then;
        void itemsInserted(const ListModel& m, const std::vector<int>& i) override {
            Journal::itemsInserted(m, i);
            then();
        }
    } peek;
    peek.then = [&] { seenByListener = contents(pipeline.filter); };
    // Registered before the stage is attached, yet told after it.
    pipeline.filter.clearListModel();
    pipeline.source.addListModelListener(peek);
    pipeline.filter.setListModel(pipeline.source);
    pipeline.source.insert({{0, 'C'}});
    EXPECT_EQ(seenByListener, "CB");
    pipeline.source.removeListModelListener(peek);
}

TEST(FilterModelTest, MisuseIsReported) {
    AssertionCapture assertions;
    UpperCasePred pred;
    {
        FilterModel filter(pred);
        EXPECT_EQ(filter.getSize(), 0);
        EXPECT_EQ(filter.getElementAt(0), nullptr);
        CharSource source("A");
        filter.setListModel(source);
        EXPECT_EQ(filter.getElementAt(1), nullptr);
        pred.addFilterChangeListener(filter);
        pred.removeFilterChangeListener(filter);
        CharSource other("B");
        filter.itemsInserted(other, {0});
        filter.clearListModel();
    }
    const std::vector<std::string> expected = {
        "FilterModel::getSize|Assertion Failed [getListModel() != NULL]",
        "FilterModel::getElementAt|Assertion Failed [getListModel() != NULL]",
        "FilterModel::getElementAt|Assertion Failed [index >= 0 && index < m_mappingToOriginal.size()]",
        "FilterPred::addFilterChangeListener|Assertion Failed [find( m_listeners.begin(), m_listeners.end(), &fcl ) == "
        "m_listeners.end()]",
        "FilterModel::itemsInserted|Assertion Failed [&lm == getListModel()]",
    };
    EXPECT_EQ(assertions.reports(), expected);
}

TEST(FilterModelTest, DestroyedWhileAttachedLeavesTheSourceSafe) {
    AssertionCapture assertions;
    UpperCasePred pred;
    CharSource source("aB");
    {
        FilterModel filter(pred);
        filter.setListModel(source);
    }
    source.insert({{0, 'C'}}); // would call the dead filter if it had stayed registered
    ASSERT_EQ(assertions.count(), 1U);
    EXPECT_EQ(assertions.reports().front(), "ListPipeElement::~ListPipeElement|Assertion Failed [m_pData == NULL]");
}

// Random insertions, removals and changes, one at a time and in batches: the view and
// what it reported must match a filter evaluated from scratch.
TEST(FilterModelTest, RandomEditsMatchAFullEvaluation) {
    std::mt19937 random(12);
    const auto letter = [&] {
        const char c = static_cast<char>('a' + random() % 26);
        return random() % 2 == 0 ? static_cast<char>(std::toupper(c)) : c;
    };
    AssertionCapture assertions;
    Pipeline pipeline("aBcDeFgH");
    // A replica kept up to date only from the filter's own reports.
    std::vector<void*> replica(pipeline.filter.getSize());
    for (int i = 0; i < pipeline.filter.getSize(); ++i) {
        replica[static_cast<std::size_t>(i)] = pipeline.filter.getElementAt(i);
    }
    struct Replayer : ListModelListener {
        std::vector<void*>* pReplica = nullptr;
        void itemsChanged(const ListModel&, const std::vector<void*>&) override {}
        void itemsInserted(const ListModel& m, const std::vector<int>& indices) override {
            for (const int i : indices) {
                pReplica->insert(pReplica->begin() + i, m.getElementAt(i));
            }
        }
        void itemsRemoved(const ListModel&, const std::vector<int>& indices, const std::vector<void*>&) override {
            for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
                pReplica->erase(pReplica->begin() + *it);
            }
        }
        void modelChanged(const ListModel& m) override {
            pReplica->clear();
            for (int i = 0; i < m.getSize(); ++i) {
                pReplica->push_back(m.getElementAt(i));
            }
        }
    } replayer;
    replayer.pReplica = &replica;
    pipeline.filter.addListModelListener(replayer);
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int size = pipeline.source.getSize();
        const int batch = 1 + static_cast<int>(random() % 4);
        switch (random() % 3) {
        case 0: {
            std::vector<std::pair<int, char>> inserts;
            for (int i = 0; i < batch; ++i) {
                inserts.emplace_back(static_cast<int>(random() % static_cast<unsigned>(size + i + 1)), letter());
            }
            std::sort(inserts.begin(), inserts.end());
            for (std::size_t i = 1; i < inserts.size(); ++i) {
                inserts[i].first = std::max(inserts[i].first, inserts[i - 1].first + 1);
            }
            std::shuffle(inserts.begin(), inserts.end(), random);
            pipeline.source.insert(inserts);
            break;
        }
        case 1: {
            if (size == 0) {
                break;
            }
            std::vector<int> positions;
            for (int i = 0; i < batch; ++i) {
                positions.push_back(static_cast<int>(random() % static_cast<unsigned>(size)));
            }
            std::sort(positions.begin(), positions.end());
            positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
            pipeline.source.remove(positions);
            break;
        }
        default: {
            if (size == 0) {
                break;
            }
            std::vector<std::pair<int, char>> changes;
            for (int i = 0; i < batch; ++i) {
                changes.emplace_back(static_cast<int>(random() % static_cast<unsigned>(size)), letter());
            }
            std::sort(changes.begin(), changes.end());
            changes.erase(std::unique(changes.begin(), changes.end(),
                                      [](const auto& a, const auto& b) { return a.first == b.first; }),
                          changes.end());
            pipeline.source.change(changes);
            break;
        }
        }
        ASSERT_EQ(contents(pipeline.filter), expectedView(pipeline.source, pipeline.pred));
        ASSERT_EQ(replica.size(), static_cast<std::size_t>(pipeline.filter.getSize()));
        for (int i = 0; i < pipeline.filter.getSize(); ++i) {
            ASSERT_EQ(replica[static_cast<std::size_t>(i)], pipeline.filter.getElementAt(i));
        }
    }
    pipeline.filter.removeListModelListener(replayer);
    EXPECT_EQ(assertions.count(), 0U);
}

} // namespace
