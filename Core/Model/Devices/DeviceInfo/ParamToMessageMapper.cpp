#include "Core/Model/Devices/DeviceInfo/ParamToMessageMapper.h"

#include <algorithm>

namespace {

// A command without a rule writes its index in a single byte.
constexpr int kDefaultIndexBytes = 1;

}  // namespace

ParamToMessageMapper::ParamToMessageMapper() = default;
ParamToMessageMapper::~ParamToMessageMapper() = default;

void ParamToMessageMapper::addEntry(int paramId, unsigned short messageId, unsigned long index) {
    if (messageId == 0) {
        return;
    }
    const IdAndIndex entry{messageId, static_cast<std::int32_t>(index)};
    const auto [first, last] = m_paramTable.equal_range(paramId);
    const bool known = std::any_of(first, last, [&](const ParamTable::value_type& row) { return row.second == entry; });
    if (!known) {
        // A multimap inserts behind the entries of an equal key, which keeps them in order.
        m_paramTable.emplace(paramId, entry);
    }
}

std::vector<IdAndIndex> ParamToMessageMapper::getAssociatedMessages(const std::vector<VParamKey>& keys) const {
    std::vector<IdAndIndex> result;
    for (const VParamKey& key : keys) {
        const int paramId = key.getId();
        if (m_paramTable.count(paramId) == 0 && key.isMultiLevel()) {
            addMessagesOfKeyLevels(key, result);
        } else {
            addWholeMessages(paramId, result);
        }
    }
    if (result.size() > 1) {
        sortAndRemoveRepeats(result);
    }
    return result;
}

void ParamToMessageMapper::addMessagesOfKeyLevels(const VParamKey& key, std::vector<IdAndIndex>& result) const {
    // The deepest level that the table knows decides; the levels above it are not tried.
    for (std::size_t level = key.size(); level-- > 0;) {
        const int levelId = key.getIdAtLevel(static_cast<VParamKey::Level>(level));
        const auto [first, last] = m_paramTable.equal_range(levelId);
        if (first == last) {
            continue;
        }
        bool foundIndexed = false;
        if (level > 0) {
            const std::int32_t indexFromKey = key.getIdAtLevel(static_cast<VParamKey::Level>(level - 1));
            for (auto row = first; row != last; ++row) {
                if (row->second.index == IdAndIndex::IndexFromKey) {
                    result.push_back(IdAndIndex{row->second.id, indexFromKey});
                    foundIndexed = true;
                }
            }
        }
        if (!foundIndexed) {
            addWholeMessages(levelId, result);
        }
        return;
    }
}

void ParamToMessageMapper::addWholeMessages(int paramId, std::vector<IdAndIndex>& result) const {
    const auto [first, last] = m_paramTable.equal_range(paramId);
    for (auto row = first; row != last; ++row) {
        result.push_back(IdAndIndex{row->second.id, IdAndIndex::WholeMessage});
    }
}

void ParamToMessageMapper::setCommandIndexOffset(int command, int offset) { m_commandRules[command].offset = offset; }

void ParamToMessageMapper::setCommandIndexBytes(int command, int bytes) { m_commandRules[command].indexBytes = bytes; }

void ParamToMessageMapper::setCommandIndexRequiresMapping(int command, bool requiresMapping) {
    m_commandRules[command].requiresMapping = requiresMapping;
}

const ParamToMessageMapper::CommandIndexRule* ParamToMessageMapper::findRule(int command) const {
    const auto rule = m_commandRules.find(command);
    return rule == m_commandRules.end() ? nullptr : &rule->second;
}

int ParamToMessageMapper::getIndexOffsetForCmd(int command) const {
    const CommandIndexRule* rule = findRule(command);
    return rule == nullptr ? 0 : rule->offset;
}

int ParamToMessageMapper::getIndexBytesForCmd(int command) const {
    const CommandIndexRule* rule = findRule(command);
    return rule == nullptr ? kDefaultIndexBytes : rule->indexBytes;
}

bool ParamToMessageMapper::getIndexRequiresMappingForCmd(int command) const {
    const CommandIndexRule* rule = findRule(command);
    return rule != nullptr && rule->requiresMapping;
}

int ParamToMessageMapper::getIndexOffsetForCmd(std::vector<int> commands) const {
    int largest = 0;
    for (const int command : commands) {
        largest = std::max(largest, getIndexOffsetForCmd(command));
    }
    return largest;
}

int ParamToMessageMapper::getIndexBytesForCmd(std::vector<int> commands) const {
    int largest = 0;
    for (const int command : commands) {
        largest = std::max(largest, getIndexBytesForCmd(command));
    }
    return largest;
}

bool ParamToMessageMapper::getIndexRequiresMappingForCmd(std::vector<int> commands) const {
    return std::any_of(commands.begin(), commands.end(),
                       [this](int command) { return getIndexRequiresMappingForCmd(command); });
}

void ParamToMessageMapper::setLowPriorityMessage(int messageId) {
    if (!isLowPriorityMessage(messageId)) {
        m_lowPriorityMessages.push_back(messageId);
    }
}

bool ParamToMessageMapper::isLowPriorityMessage(int messageId) const {
    return std::find(m_lowPriorityMessages.begin(), m_lowPriorityMessages.end(), messageId) !=
           m_lowPriorityMessages.end();
}

bool ParamToMessageMapper::areAnyLowPriorityMessages(std::vector<int> messageIds) const {
    return std::any_of(messageIds.begin(), messageIds.end(),
                       [this](int messageId) { return isLowPriorityMessage(messageId); });
}
