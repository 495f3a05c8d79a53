#include "Engine/Tag.h"

#include "Engine/RTTI.h"

namespace {
// Registers Tag for reflection, exposing its tag string as a member.
RTTI::TypeRegistrar<Tag> registrar(Tag::kTypeName, [](RTTI::TypeRegistrar<Tag>& r) {
    r.Component().Member("tag", &Tag::tag, "std::string");
});
}
