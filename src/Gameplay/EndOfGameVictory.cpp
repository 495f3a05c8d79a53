/*
 * On initialize, the end-of-game mark adds a confetti generator to its object and starts the
 * fanfare once, when a sound system is found.
 */
#include "Gameplay/EndOfGameVictory.h"

#include "Audio/SoundCatalogue.h"
#include "Audio/SoundEngine.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/Transform.h"
#include "Graphics/ParticleEffects.h"

namespace {
// No fields are registered. Only a transform is needed, presumably for the generator's placement.
RTTI::TypeRegistrar<SpecialVictory> registrar(SpecialVictory::kTypeName,
                                              [](RTTI::TypeRegistrar<SpecialVictory>& r) {
                                                  r.Component().Dependency(
                                                      Components::Transform::kTypeName);
                                              });

constexpr int kFanfareSlot = 4;
constexpr float kFanfareVolume = 0.5f;
}  // namespace

void SpecialVictory::OnInitialize() {
    GetOwner()->AddComponent<EndOfGameParticleGenerator>();
    // Without a sound system the confetti still shows, only silently.
    if (SoundSystem* sound = FindSoundSystem()) {
        sound->PlaySound(SoundParams{SoundNames::kMusicFanfare, kFanfareSlot, 0, kFanfareVolume});
    }
}
