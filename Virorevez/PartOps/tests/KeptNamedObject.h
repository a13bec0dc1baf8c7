// Takes a named object out of the registry for one test, without deleting it,
// and puts it back at the end, so that the tests after it still find the
// objects the libraries registered at load.
#pragma once

#include <string>

#include "PartOps/SubCallBack.h"

class KeptNamedObject {
 public:
  explicit KeptNamedObject(std::string name) : name_(std::move(name)) {
    if (SubCallBack::CHoldMapPtr::Get(name_, object_) && object_) SubCallBack::CHoldMapPtr::UnRegest(name_);
    else object_ = nullptr;
  }
  ~KeptNamedObject() {
    if (object_) SubCallBack::CHoldMapPtr::Regest(name_, object_);
  }
  KeptNamedObject(const KeptNamedObject&) = delete;
  KeptNamedObject& operator=(const KeptNamedObject&) = delete;
  SubCallBack::CQnObject* object() const { return object_; }

 private:
  std::string name_;
  SubCallBack::CQnObject* object_ = nullptr;
};
