#pragma once
// The registrations of the component kinds, family by family: for each type
// id the property loader, model view, elevation mode and neighbour margin
// classes, and the family's rule objects under their lists of rule ids.
// A type or rule id left out here gets the kernel's base classes (or no rule).

void RegisterWallCalClasses();
void RegisterGirderCalClasses();
void RegisterBoardCalClasses();
void RegisterPoleCalClasses();
void RegisterBaseCalClasses();
void RegisterDoorCalClasses();
void RegisterSporadicCalClasses();
void RegisterDecorateCalClasses();
void RegisterLineFaceBodyCalClasses();
