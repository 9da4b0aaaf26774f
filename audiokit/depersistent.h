#pragma once

// Copying between objects of the kit's value classes: a source copies itself into a destination
// of a kind it knows (through AssignTo) and leaves any other kind alone.
class TdePersistent {
public:
    virtual ~TdePersistent() = default;
    void Assign(const TdePersistent& source) { source.AssignTo(*this); }
    virtual void AssignTo(TdePersistent& dest) const = 0;

protected:
    TdePersistent() = default;
    TdePersistent(const TdePersistent&) = default;
    TdePersistent& operator=(const TdePersistent&) = default;
};
