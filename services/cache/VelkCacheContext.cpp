/*
 * Gives each hook a callable default, because the cache invokes them unchecked and an empty
 * std::function would throw std::bad_function_call.
 */
#include "services/cache/VelkCacheContext.h"

std::function<std::string()> VelkCacheContext::playerBodyName = [] { return std::string(); };
std::function<bool()> VelkCacheContext::lowMemoryMode = [] { return true; };
std::function<bool(const std::string&)> VelkCacheContext::isHDAnimation = [](const std::string&) { return false; };
std::function<void()> VelkCacheContext::refreshDeveloperOverlay = [] {};
