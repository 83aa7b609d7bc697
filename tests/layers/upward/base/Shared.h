/*
 * Both static members get their definitions in left/SharedImpl.cpp, outside this folder.
 */
#pragma once

class Shared {
public:
    static void Run();
    static int count;
};
