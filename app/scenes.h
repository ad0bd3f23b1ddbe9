// The program's scenes: the start scene "intro" and the main scene "Tarvolen".
#pragma once

void registerScenes();
