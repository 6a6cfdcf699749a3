#pragma once

#include "Utils/Model/VParam/AbstractParamInfo.h"

#include <cstdint>
#include <memory>

class CharValidator;
class VParam;
class VParamInfoVisitor;

// The description of a single value: id, user texts, serialisation name and attribute
// flags. One info is shared by every parameter created from it and lives for the whole
// run; parameters refer to it and never own it. Typed infos add the initial value,
// limits, formatter and validator of their type.
class VParamInfo : public AbstractParamInfo {
public:
    // Bit numbers of the attribute mask.
    enum ParamAttribute : std::uint32_t {
        ConfigType = 0,
        ReadOnlyType = 1,
        StatusType = 2,
        IdentificationType = 3,
        ClassLevelType = 4,
        InitEmpty = 5,
        BitmapType = 6,
        CapabilityType = 7,
        HiddenType = 8,
        PersistentStatusType = 9,
        ObfuscatedType = 10,
    };
    static constexpr std::uint32_t attributeMask(ParamAttribute attribute) { return 1u << attribute; }

    VParamInfo(const VParamInfo& other) = default;
    ~VParamInfo() override = default;

    const char16_t* getName() const override { return m_name.c_str(); }
    const char16_t* getDescription() const override { return m_description.c_str(); }
    const char16_t* getSerializationName() const override { return m_serializationName.c_str(); }
    VIconHandle getIcon() const override { return nullptr; }

    std::uint16_t getId() const override { return m_id; }
    const AbstractParamInfoList* getParamList() const override { return nullptr; }
    std::size_t getParamCount() const override { return 0; }
    std::unique_ptr<AbstractParam> createAbsParam() const override;

    bool isConfig() const override { return hasBit(ConfigType); }
    bool isStatus() const override { return hasBit(StatusType); }
    bool isReadOnly() const override { return hasBit(ReadOnlyType); }
    bool isIdentification() const override { return hasBit(IdentificationType); }
    bool isClassLevel() const override { return hasBit(ClassLevelType); }
    bool isInitEmpty() const override { return hasBit(InitEmpty); }
    bool isBitmap() const override { return hasBit(BitmapType); }
    bool isCapability() const override { return hasBit(CapabilityType); }
    bool isHidden() const override { return hasBit(HiddenType); }

    InternationalString serializeToXML(int mode) const override;

    // A new info of the same class, owned by the caller.
    virtual std::unique_ptr<VParamInfo> clone() const = 0;
    // A new character validator for editors of the value, owned by the caller, or null.
    virtual std::unique_ptr<CharValidator> createValidator() const;
    virtual bool isPersistentStatus() const { return hasBit(PersistentStatusType); }
    virtual void accept(VParamInfoVisitor& visitor) const;

    // A new parameter holding the initial value, emptied when the info is init-empty.
    std::unique_ptr<VParam> createParam() const;

    std::uint32_t getAttributes() const { return m_attributes; }
    // The bit whose number is given, taken modulo 32.
    bool hasAttribute(ParamAttribute attribute) const { return hasBit(attribute); }
    void initToEmpty() { m_attributes |= attributeMask(InitEmpty); }
    // A null text is reported by the string's assignment and leaves the name empty.
    void setName(const char16_t* name) { m_name = name; }
    bool shouldBeObfuscated() const { return hasBit(ObfuscatedType); }
    // Every description is taken as a subtype of any other.
    bool isSubTypeOf(const VParamInfo&) const { return true; }

    using AbstractParamInfo::operator==;
    using AbstractParamInfo::operator<;

protected:
    // Attributes from two flags: status gives status, read-only and init-empty; read-only
    // gives read-only; neither gives configuration.
    VParamInfo(const char* typeName, std::uint16_t id, int nameId, int descriptionId,
               const char16_t* serializationName, bool isStatus, bool isReadOnly);
    // Attributes from a mask; a mask of 0 means configuration.
    VParamInfo(const char* typeName, std::uint16_t id, int nameId, int descriptionId,
               const char16_t* serializationName, std::uint32_t attributes);

    // A new parameter of the info's type holding the initial value.
    virtual std::unique_ptr<VParam> createInitialParam() const = 0;

    // The schema dump of a typed info: for mode -1 the direct base's type word, "::" and
    // `ownWord`; for mode -2 the base's attribute text; for modes 0 and up the base's body
    // and then `ownBody(indent)` (indent = the tabs of the mode), wrapped in a "Param"
    // element of type `ownWord` when bit 128 is set. `baseDump` is the direct base's
    // serializeToXML.
    template <class BaseDump, class OwnBody>
    InternationalString composeSchemaDump(int mode, const char16_t* ownWord, BaseDump baseDump,
                                          OwnBody ownBody) const {
        if (mode == -1) {
            return baseDump(-1) + u"::" + ownWord;
        }
        if (mode == -2) {
            return baseDump(-2);
        }
        if (mode < 0) {
            return {};
        }
        const int depth = mode & ~kWrapInElement;
        const InternationalString indent(static_cast<std::size_t>(depth), u'\t');
        const bool wrap = (mode & kWrapInElement) != 0;
        InternationalString text;
        if (wrap) {
            text = openParamElement(indent, ownWord);
        }
        text += baseDump(depth);
        text += ownBody(indent);
        if (wrap) {
            text += indent + u"</Param>\n";
        }
        return text;
    }

    // One body line of the dump: the indent, a tab, <tag>value</tag> and a line break.
    static InternationalString schemaLine(const InternationalString& indent, const char16_t* tag,
                                          const InternationalString& value);
    static InternationalString schemaLine(const InternationalString& indent, const char16_t* tag,
                                          std::int64_t value);

    // The user text of a string number; 0 or a number without text gives the empty text.
    static InternationalString loadText(int number);

    static constexpr int kWrapInElement = 0x80;

private:
    bool hasBit(std::uint32_t bit) const { return (m_attributes & (1u << (bit % 32u))) != 0; }
    InternationalString openParamElement(const InternationalString& indent, const char16_t* ownWord) const;

    std::uint16_t m_id;
    InternationalString m_name;
    InternationalString m_description;
    InternationalString m_serializationName;
    std::uint32_t m_attributes;
};
