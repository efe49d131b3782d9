#pragma once
// The module forms the main form's menu and the forms themselves open by
// class name.
void RegisterModuleForms();
