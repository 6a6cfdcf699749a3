#pragma once

class FireSystemElement;
class RecvStream;

// Reads one packet of fixed meaning that travels in an element's block ahead of its
// parameter messages, and applies it to the element.
class ElementMessageProcessor {
public:
    virtual ~ElementMessageProcessor() = default;
    virtual void process(FireSystemElement& element, RecvStream& payload) const = 0;

protected:
    ElementMessageProcessor() = default;
    ElementMessageProcessor(const ElementMessageProcessor&) = default;
    ElementMessageProcessor& operator=(const ElementMessageProcessor&) = default;
};
