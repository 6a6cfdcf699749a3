#pragma once

// A platform icon handle; descriptors without an icon answer null.
using VIconHandle = const void*;

// How anything shown to users or written to files describes itself. Only the name is
// required; every other text falls back to a more general one.
class VDescriptor {
public:
    virtual ~VDescriptor() = default;

    // Null-terminated texts that stay valid while the descriptor lives.
    virtual const char16_t* getName() const = 0;
    virtual const char16_t* getAbbreviation() const { return getName(); }
    virtual const char16_t* getDescription() const { return getName(); }
    virtual const char16_t* getTooltip() const { return getDescription(); }
    virtual const char16_t* getSerializationName() const { return getName(); }
    virtual VIconHandle getIcon() const { return nullptr; }

protected:
    VDescriptor() = default;
    VDescriptor(const VDescriptor&) = default;
    VDescriptor& operator=(const VDescriptor&) = default;
};

// A descriptor that answers every question by asking another one, which must outlive it.
class DelegateVDescriptor : public VDescriptor {
public:
    explicit DelegateVDescriptor(const VDescriptor& delegate) : m_delegate(delegate) {}
    DelegateVDescriptor(const DelegateVDescriptor& other) : VDescriptor(other), m_delegate(other.m_delegate) {}
    DelegateVDescriptor& operator=(const DelegateVDescriptor&) = delete;

    const char16_t* getName() const override { return m_delegate.getName(); }
    const char16_t* getAbbreviation() const override { return m_delegate.getAbbreviation(); }
    const char16_t* getDescription() const override { return m_delegate.getDescription(); }
    const char16_t* getTooltip() const override { return m_delegate.getTooltip(); }
    const char16_t* getSerializationName() const override { return m_delegate.getSerializationName(); }
    VIconHandle getIcon() const override { return m_delegate.getIcon(); }

    const VDescriptor& getDelegate() const { return m_delegate; }

private:
    const VDescriptor& m_delegate;
};
