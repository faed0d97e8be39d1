// SPDX-License-Identifier: MIT
#pragma once
// The game's sound effects, each made from scratch by the synthesiser. Mono,
// 44100 Hz, between 0.05 and 3 seconds, starting and ending at silence
// (except the engine hum, which is a seamless loop). Same output every call.
#include "sound/PcmBuffer.hpp"

namespace treadfire::sound {

PcmBuffer shot();                 // tank cannon: crack, blast and low thump
PcmBuffer explosion(bool large);  // small: a shell or tank; large: a barrel or big blast
PcmBuffer hit_armor();            // shell strikes a tank or the arena border: metal clank
PcmBuffer hit_bricks();           // shell strikes a brick wall: dull crunch
PcmBuffer pickup();               // bonus collected: bright rising chime
PcmBuffer click();                // UI button
PcmBuffer missile_launch();       // rocket ignition and whoosh
PcmBuffer mine_beep();            // mine armed: two short beeps
PcmBuffer mortar_thump();         // mortar / air bomb launch
PcmBuffer brick_crumble();        // a wall falling apart
PcmBuffer engine_hum();           // tank engine, loops seamlessly (2 s)
PcmBuffer win_sting();            // level won: a short rising fanfare
PcmBuffer lose_sting();           // level lost: a short falling phrase

}  // namespace treadfire::sound
