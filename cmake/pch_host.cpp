// Compiles nothing: the target that makes the precompiled header the layer's targets reuse.
