#pragma once

// Classes of the element model that parameter objects and sites only refer to or pass on.
class FireSystemElement;  // a node of the tree of fire-system elements
class LogicalNode;        // the element that stands for a site
class PacketFramer;       // builds the frames in which elements serialise themselves
