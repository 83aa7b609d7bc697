/*
 * Go is a non-static member, so callers need an object.
 */
#pragma once

class Left {
public:
    void Go();
};
