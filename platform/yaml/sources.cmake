# LibYAML's event parser under our own document tables: fast, with a mark on every value,
# and budgets counted while the text is read.
pkg_check_modules(LIBYAML REQUIRED IMPORTED_TARGET yaml-0.1)
target_sources(sp_platform PRIVATE
  platform/yaml/YamlCook.cpp
  platform/yaml/YamlDocument.cpp
)
target_link_libraries(sp_platform_deps INTERFACE PkgConfig::LIBYAML)
