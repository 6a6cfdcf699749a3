#pragma once

#include "Utils/Model/VParam/Objects/IdAndIndex.h"
#include "Utils/Model/Base/VParamKey.h"
#include "Utils/Model/CoreUtils/VSingleton.h"

#include <map>
#include <vector>

// Which device messages carry which parameters, how a command writes a message index, and
// which messages are of low priority. The family libraries fill it while they load, and
// configuration transfers consult it to learn which messages a change of parameters has
// to send. Nothing is ever removed. Used by one thread at a time; it takes no locks.
class ParamToMessageMapper : public VSingleton<ParamToMessageMapper> {
    friend class VSingleton<ParamToMessageMapper>;

public:
    using VSingleton<ParamToMessageMapper>::destroy;
    using VSingleton<ParamToMessageMapper>::replace;

    ParamToMessageMapper();
    ~ParamToMessageMapper() override;

    // Records that the message carries the parameter. The index arrives unsigned from the
    // families, so their -1 (whole message) and -2 (index from the key) are taken back as
    // signed 32-bit values. A message id of 0 and an entry the parameter has already are
    // dropped.
    void addEntry(int paramId, unsigned short messageId, unsigned long index);

    // The messages that carry the parameters of the keys, sorted and without repeats. A
    // parameter in the table maps to whole messages; a key whose own id is unknown is
    // looked up level by level from its deepest id, and the level found maps to its
    // indexed messages, indexed by the key's id one level up (to its whole messages when
    // it has no indexed ones).
    std::vector<IdAndIndex> getAssociatedMessages(const std::vector<VParamKey>& keys) const;

    // How a command writes a message index: index + offset, in that many bytes, mapped
    // through the device's index mapping first when it requires mapping. Each setter
    // creates the command's rule (offset 0, 0 bytes, no mapping) when it has none.
    void setCommandIndexOffset(int command, int offset);
    void setCommandIndexBytes(int command, int bytes);
    void setCommandIndexRequiresMapping(int command, bool requiresMapping);

    // A command without a rule writes its index in one byte, with no offset and no mapping.
    int getIndexOffsetForCmd(int command) const;
    int getIndexBytesForCmd(int command) const;
    bool getIndexRequiresMappingForCmd(int command) const;
    // Over several commands: the largest offset and byte count (0 for none), and whether
    // any requires mapping.
    int getIndexOffsetForCmd(std::vector<int> commands) const;
    int getIndexBytesForCmd(std::vector<int> commands) const;
    bool getIndexRequiresMappingForCmd(std::vector<int> commands) const;

    void setLowPriorityMessage(int messageId);
    bool isLowPriorityMessage(int messageId) const;
    bool areAnyLowPriorityMessages(std::vector<int> messageIds) const;

private:
    struct CommandIndexRule {
        int offset = 0;
        int indexBytes = 0;
        bool requiresMapping = false;
    };

    using ParamTable = std::multimap<int, IdAndIndex>;

    // The messages of a parameter reached through one of its key's levels.
    void addMessagesOfKeyLevels(const VParamKey& key, std::vector<IdAndIndex>& result) const;
    void addWholeMessages(int paramId, std::vector<IdAndIndex>& result) const;
    const CommandIndexRule* findRule(int command) const;

    // Entries of one parameter keep the order in which they were added.
    ParamTable m_paramTable;
    std::map<int, CommandIndexRule> m_commandRules;
    std::vector<int> m_lowPriorityMessages;
};
