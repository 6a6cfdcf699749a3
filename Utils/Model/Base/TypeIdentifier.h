#pragma once

// The class name of a description, the second interface of every parameter info beside
// the descriptor.
class TypeIdentifier {
public:
    virtual ~TypeIdentifier() = default;
    virtual const char* getTypeName() const = 0;

protected:
    TypeIdentifier() = default;
    TypeIdentifier(const TypeIdentifier&) = default;
    TypeIdentifier& operator=(const TypeIdentifier&) = default;
};

// Holds the class name given at construction: a literal that lives for the whole run.
class TypeNameHolder : public TypeIdentifier {
public:
    explicit TypeNameHolder(const char* typeName) : m_typeName(typeName) {}
    const char* getTypeName() const override { return m_typeName; }

protected:
    TypeNameHolder(const TypeNameHolder&) = default;
    TypeNameHolder& operator=(const TypeNameHolder&) = default;

private:
    const char* m_typeName;
};
