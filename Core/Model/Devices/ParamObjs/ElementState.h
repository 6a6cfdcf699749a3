#pragma once

#include <cstdint>
#include <memory>

class ElementStateMachine;

// The state object every element holds: whether it belongs to a live or an offline model,
// and the flags the rest of the system asks about (skeleton, unsaved changes, what the
// user may do with it). A state never changes its status: an element that goes from
// offline to live gets a new state object from the state machine of its model.
class ElementState {
public:
    enum Status : std::uint8_t { LiveId = 100, OfflineId = 101 };

    // Capability bits: what may be done with the element.
    static constexpr std::uint32_t MayBeViewed = 1;
    static constexpr std::uint32_t MayBeEdited = 2;
    static constexpr std::uint32_t MayBeDeleted = 4;
    static constexpr std::uint32_t MayBeMoved = 8;
    static constexpr std::uint32_t MayBeSerialized = 16;
    static constexpr std::uint32_t AllCapabilities = 31;

    virtual ~ElementState();
    ElementState& operator=(const ElementState&) = delete;

    // A new state of the status from the machine that made this one (caller owns it).
    std::unique_ptr<ElementState> createState(Status status) const;
    // A copy with the machine, status, skeleton flag and capabilities; every other flag afresh.
    virtual std::unique_ptr<ElementState> clone() const = 0;
    // The name of the concrete state, for log lines ("OfflineState").
    virtual const char* getTypeName() const = 0;
    virtual bool isConnected() const { return false; }
    virtual bool isMasked() const { return false; }
    // Whether a command of that command group is running on the element; the live states
    // of a model keep track of that, an element without such a state runs none.
    virtual bool isCommandActive(std::uint8_t commandGroup) const {
        (void)commandGroup;
        return false;
    }
    // Sets dirty unless the state is a skeleton.
    virtual void markAsDirty();
    virtual bool isSynchronized() const = 0;
    // Enable states: 0 enabled, 1 enabling (sent, not yet confirmed: still disabled),
    // 2 disabled, 3 disabling (still enabled). Only live states follow a device's; every
    // other element counts as enabled.
    static constexpr int EnableStateCount = 4;
    virtual std::uint8_t getEnableState() const { return 0; }
    bool isEnabled() const { return getEnableState() == 0 || getEnableState() == 3; }
    bool isChangingEnableState() const { return getEnableState() == 1 || getEnableState() == 3; }
    // Whether only part of the element's configuration is held.
    virtual bool hasPartialConfig() const { return false; }

    int getId() const { return m_status; }
    const ElementStateMachine& getStateMachine() const { return m_machine; }

    bool isSkeleton() const { return m_skeleton; }
    // A skeleton has nothing of its own to save: setting the flag clears dirty.
    void setSkeleton(bool skeleton);
    bool isDirty() const { return m_dirty; }
    void clearDirty() { m_dirty = false; }

    std::uint32_t getCapabilities() const { return m_capabilities; }
    bool mayBeViewed() const { return (m_capabilities & MayBeViewed) != 0; }
    bool mayBeEdited() const { return (m_capabilities & MayBeEdited) != 0; }
    bool mayBeDeleted() const { return (m_capabilities & MayBeDeleted) != 0; }
    bool mayBeMoved() const { return (m_capabilities & MayBeMoved) != 0; }
    // A skeleton may be written out only while it holds a partial configuration.
    bool mayBeSerialized() const;

protected:
    ElementState(const ElementStateMachine& machine, int status, std::uint32_t capabilities);
    // Keeps the machine, status, skeleton flag and capabilities; the rest starts afresh.
    ElementState(const ElementState& other);

private:
    const ElementStateMachine& m_machine;
    std::uint8_t m_status;
    bool m_skeleton = false;
    bool m_dirty = false;
    std::uint32_t m_capabilities;
};
