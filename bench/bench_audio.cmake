# The audio benchmark (AudioMix): our mixer, and SDL2's own SDL_MixAudioFormat as the peer.
find_package(SDL2 REQUIRED)
target_link_libraries(vantrel_bench PRIVATE vantrel_platform_audio SDL2::SDL2)
