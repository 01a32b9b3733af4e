sp_add_tests(platform_yaml
  tests/platform/yaml/YamlDocumentTest.cpp
)
