// The logging preferences file ("Logging.xml"), read by
// LoggingPreferenceFileReader::readPreferenceFile from a file as at start. Besides the
// sanitizers it checks that the file sets exactly the levels it names: the root logger's
// level is that of the last "GlobalLogging" element (and stays as it was without one), a
// named logger that took a level of its own has that of the last "VLogger" element naming
// it (one whose named level equalled the inherited one keeps inheriting, and then has its
// parent's level), and every level set is one of the named levels.
#include "fuzz/support/FuzzTarget.h"

#include "Utils/Model/CoreUtils/InvalidFileFormatException.h"
#include "Utils/Model/CoreUtils/VLogManager.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/LogFiles/LoggingPreferenceFileReader.h"
#include "Utils/Model/XML/XMLFileWalker.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Level = ORV::VLogLevel;

// The level the root logger has before each input: one no file element gives by accident.
constexpr Level kRootBefore = Level::Info;

struct ExpectedLevels {
    std::optional<Level> root;
    std::map<InternationalString, Level> named;
};

// What the file's elements ask for, read from the same tree the reader walks.
ExpectedLevels expectedLevels(const std::vector<std::uint8_t>& bytes) {
    ExpectedLevels expected;
    std::unique_ptr<XMLFileWalker> walker;
    try {
        walker = std::make_unique<XMLFileWalker>(bytes);
    } catch (const InvalidFileFormatException&) {
        return expected;
    }
    const XMLNode* root = walker->getRootNode();
    if (root == nullptr || root->getNameStr() != u"LoggingPreferences") {
        return expected;
    }
    for (int i = 0; i < root->getChildCount(); ++i) {
        const XMLNode* child = root->getChildNodeAt(i);
        orv::fuzz::require(child != nullptr, "a child of the preferences root is not an element");
        const Level level = VLogger::getLevelFromName(child->getAttribute(u"Level"));
        if (child->getNameStr() == u"GlobalLogging") {
            expected.root = level;
        } else if (child->getNameStr() == u"VLogger" && child->getAttribute(u"LoggerName") != nullptr) {
            expected.named.insert_or_assign(InternationalString(child->getAttribute(u"LoggerName")), level);
        }
    }
    return expected;
}

bool isNamedLevel(Level level) {
    for (const Level named : {Level::All, Level::Trace, Level::Info, Level::Warn, Level::Error, Level::Off}) {
        if (level == named) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::filesystem::path& file = orv::fuzz::ScratchFile::write(bytes);
    const ExpectedLevels expected = expectedLevels(bytes);

    VLogManager& manager = VLogManager::getReference();
    const std::shared_ptr<VLogger> rootLogger = manager.getRootLogger();
    rootLogger->setLevel(kRootBefore);
    LoggingPreferenceFileReader::readPreferenceFile(InternationalString::fromUtf8(file.string()).c_str());

    orv::fuzz::require(rootLogger->getLogLevel() == expected.root.value_or(kRootBefore),
                       "the root logger's level is not the one the file gives");
    for (const auto& [name, level] : expected.named) {
        const std::shared_ptr<VLogger> logger = manager.getLogger(name.c_str());
        const Level set = logger->getLogLevel();
        orv::fuzz::require(isNamedLevel(set), "a logger was given a level that has no name");
        if (logger->isLevelSet()) {
            orv::fuzz::require(set == level, "a logger's level is not the one the file gives it");
        } else {
            orv::fuzz::require(logger->getParent() != nullptr && set == logger->getParent()->getLogLevel(),
                               "a logger without a level of its own does not have its parent's");
        }
    }
    return 0;
}
