/*
 * Holds one opener pointer, replaced by Install and never deleted here.
 */
#include "overworld/interface/ShopOpener.h"

ShopOpener* ShopOpener::current_ = nullptr;

ShopOpener* ShopOpener::Current() {
    return current_;
}

void ShopOpener::Install(ShopOpener* opener) {
    current_ = opener;
}
