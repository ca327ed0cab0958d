#pragma once
// Gives the profile what it draws and plays through: the shared builders and
// node-timed calls (AppManagerStage) and the framework's audio engine
// (SoundOutput). Called at launch; calling it again changes nothing.
void InstallProfileStage();

// The audio engine half alone.
void InstallEngineSoundOutput();
