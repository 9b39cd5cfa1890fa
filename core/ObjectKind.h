#pragma once

// What an object is to what touches it. A creature reacts to a touch by the
// kind the touched object reports, so that it needs no header of the classes
// it meets, and a base class none of its subclasses.
enum class ObjectKind {
    Other,      // nothing any creature reacts to: the ground, the sky, the shader effects
    Player,     // the eye walking the field
    Altar,      // delivers what the player carries
    Ball,       // the textured obstacle: double vision
    Man,        // throws the player to a random place
    Sphere,     // raises the player's climb limit; victims bump off it
    Tree,       // a fir billboard: blocks the player, victims bump off it
    Model,      // a 3DS fir: blocks the player
    Fire,       // the smoke plume: shakes the player's view
    Wall,       // the wall obstacle: blocks a walking player
    Chicken,
    Girl,
    Hobgoblin,
    Glomper,    // eats the chickens and the stored girls it touches while up
};
