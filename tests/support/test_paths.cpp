// Declared in test_paths.h, which is not included here: this object is compiled in every checkout.
namespace talvex::test {

const char* sourceRootText() {
    return TALVEX_SOURCE_ROOT;
}

const char* buildRootText() {
    return TALVEX_BUILD_ROOT;
}

} // namespace talvex::test
