// The level mechanisms as scene files and the editor know them: the names their objects
// are saved under, the members a level file may set, and what must be on the object first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/RTTI.h"

namespace {

using Names = std::vector<std::string>;

// Each member becomes "name:type", with "?" when it has no type. The order is that of
// type.members, which each expected list must match.
Names MemberNames(const RTTI::TypeData& type) {
    Names names;
    for (const auto& [name, member] : type.members) {
        names.push_back(name + ":" + (member.type ? member.type->name : "?"));
    }
    return names;
}

// Each mechanism must be registered by name as a creatable component, with exactly these members
// and these dependencies in this order.
TEST(MechanismRegistrationTest, EachTypeCarriesItsMembersAndNeedsItsPartners) {
    const std::string sprite = "Components::Sprite";
    const std::string collider = "Components::Collider";
    const std::string button = "ButtonUpdateComponent";
    struct Case {
        const char* type;
        Names members;
        Names dependencies;
    };
    for (const Case& c : {
             Case{"ButtonUpdateComponent", {"activated:bool"}, {sprite}},
             Case{"ActivateRailButton", {"objectName:std::string"}, {sprite, button}},
             Case{"ChangeTextureButton",
                  {"objectName1:std::string", "objectName2:std::string",
                   "textureToSet1:std::string", "textureToSet2:std::string"},
                  {sprite, button}},
             Case{"DeactivateColliderButton", {"objectName:std::string"}, {sprite, button}},
             Case{"DoorTrigger", {}, {collider}},
             Case{"Checkpoint", {"lit:bool"}, {collider}},
             Case{"PushableComponent", {}, {collider}},
             Case{"HeavyObjectComponent", {}, {"Components::Physics", collider, "Tag"}},
             Case{"Popup", {}, {sprite}},
             Case{"FollowBehavior", {"followOffset:glm::vec2", "objectToFollow:std::string"}, {}},
         }) {
        const RTTI::TypeData* type = RTTI::FindType(c.type);
        // ASSERT stops this test before a missing type is dereferenced below.
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_TRUE(type->isComponent) << c.type;
        EXPECT_NE(type->create, nullptr) << c.type;
        EXPECT_EQ(MemberNames(*type), c.members) << c.type;
        EXPECT_EQ(type->dependencies, c.dependencies) << c.type;
    }
    // "Trigger" must not be found, so no level file can create it.
    EXPECT_EQ(RTTI::FindType("Trigger"), nullptr) << "the abstract trigger cannot be placed";
}

}  // namespace
