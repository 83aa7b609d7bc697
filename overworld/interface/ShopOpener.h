// How the map opens the older family's shop, a screen of a higher layer: the shop installs its opener when
// its templates are registered, and the map asks for it by this interface.
#pragma once

class ShopOpener {
public:
    virtual ~ShopOpener() = default;

    // Makes the shop's screen (the tablet one when `tablet`) and puts it on the screen stack; false when
    // the screen could not be made.
    virtual bool Open(bool tablet) = 0;

    // The installed opener; none until the shop has registered.
    static ShopOpener* Current();
    static void Install(ShopOpener* opener);

private:
    static ShopOpener* current_;
};
