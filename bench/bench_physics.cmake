# The physics and path benchmarks (PhysicsStep, PhysicsStepStaticTrails, PathRequest,
# CutLineQuery): ours, and Box2D 2.4 (Debian's libbox2d-dev) as the peer. How to run them:
# BenchMain.cpp.
find_package(box2d REQUIRED)
target_link_libraries(vantrel_bench PRIVATE vantrel_platform_physics vantrel_platform_path box2d::box2d)
