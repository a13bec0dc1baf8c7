#pragma once
// The creation step the type registries share: a new object of the class
// registered for a component type, or of the base class when the type has
// none (or its class does not make a T). The caller owns the object.
#include <unordered_map>

#include "ClassLib/Object.h"

template <class T>
T* QcNewRegistered(const std::unordered_map<int, CRuntimeClass*>& classes, int comType)
{
    auto it = classes.find(comType);
    if (it != classes.end() && it->second) {
        CObject* obj = it->second->CreateObject();
        if (T* made = dynamic_cast<T*>(obj)) return made;
        delete obj;
    }
    return new T();
}
