/*
 * Fills the shared registry with the component classes of the world folders, one add call per
 * class. Classes such as Checkpoint and MoveCamera supply a kTypeName and a static describe, which
 * ties field, op and routine names to their members. Each class needs both its header included
 * above and its own add line below.
 */
#include "world/WorldTypes.h"

#include "world/checkpoints/Checkpoint.h"
#include "world/checkpoints/CheckpointController.h"
#include "world/checkpoints/GuideArrowTarget.h"
#include "world/checkpoints/LookAtTargetController.h"
#include "world/crossbow/AimLook.h"
#include "world/crossbow/Arrow.h"
#include "world/crossbow/ArrowMover.h"
#include "world/crossbow/HeldCrossbow.h"
#include "world/crossbow/MoveCamera.h"
#include "world/crossbow/RayCastFromCamera.h"
#include "world/doors/DoorOpenClose.h"
#include "world/doors/ElevatorSystem.h"
#include "world/doors/LifInner.h"
#include "world/doors/LiftOuter.h"
#include "world/doors/NewDoorController.h"
#include "world/hazards/BloodImage.h"
#include "world/hazards/FallingDown.h"
#include "world/hazards/InsideWater.h"
#include "world/hazards/hurdlesDamage.h"
#include "world/photo/CameraPicture.h"
#include "world/photo/CameraShake.h"
#include "world/triggers/AnimationPlayer.h"
#include "world/triggers/AnimatorPlayer.h"
#include "world/triggers/CarLights.h"
#include "world/triggers/DeActivator.h"
#include "world/triggers/Deactiviate.h"
#include "world/triggers/DynamicLightsActivator.h"
#include "world/triggers/EnvActivator.h"
#include "world/triggers/FireCrossBow.h"
#include "world/triggers/LightActivator.h"
#include "world/triggers/ParticlesItem.h"
#include "world/triggers/PointLight21.h"
#include "world/triggers/SceneExit.h"
#include "world/triggers/box1trigger.h"
#include "world/triggers/boxtrigger.h"

namespace sp {

void registerWorldTypes() {
    // Held by reference so that the additions land in the registry that registry() hands out; a
    // copy would take them and be lost on return.
    Registry& r = registry();
    r.add<DoorOpenClose>();
    r.add<NewDoorController>();
    r.add<LifInner>();
    r.add<LiftOuter>();
    r.add<ElevatorSystem>();
    r.add<hurdlesDamage>();
    r.add<FallingDown>();
    r.add<BloodImage>();
    r.add<InsideWater>();
    // Names that differ by a character or two, here and at DeActivator and Deactiviate, are
    // separate classes with their own headers, so neither line of a pair stands in for the other.
    r.add<box1trigger>();
    r.add<boxtrigger>();
    r.add<SceneExit>();
    r.add<DeActivator>();
    r.add<Deactiviate>();
    r.add<LightActivator>();
    r.add<EnvActivator>();
    r.add<AnimationPlayer>();
    r.add<CarLights>();
    r.add<ParticlesItem>();
    r.add<PointLight21>();
    r.add<FireCrossBow>();
    r.add<AnimatorPlayer>();
    r.add<DynamicLightsActivator>();
    // These work as a group: ArrowMover finds the MoveCamera through the object that
    // RayCastFromCamera sits on, so both components belong on the aiming camera.
    r.add<RayCastFromCamera>();
    r.add<MoveCamera>();
    r.add<ArrowMover>();
    r.add<Arrow>();
    r.add<AimLook>();
    r.add<HeldCrossbow>();
    r.add<Checkpoint>();
    r.add<CheckpointController>();
    r.add<LookAtTargetController>();
    r.add<GuideArrowTarget>();
    r.add<CameraPicture>();
    r.add<CameraShake>();
}

}  // namespace sp
