// Particle descriptions from arbitrary bytes: reading must never crash, and simulating what was
// read must stay free of undefined behaviour whatever numbers the file holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "particles/particle_data_file.h"
#include "particles/particle_description.h"
#include "particles/particle_simulation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool once = [] {
        // Shape files are not part of the input.
        SetParticleFileReader([](const std::string&, std::string&) { return false; });
        return true;
    }();
    (void)once;

    ParticleDescription description;
    ReadParticleDescriptionText(std::string(reinterpret_cast<const char*>(data), size), description);

    CParticleSimulation sim;
    for (auto& emiter : description.emitters)
        sim.Emitters().push_back(std::move(emiter));
    for (auto& affector : description.affectors)
        sim.Affectors().push_back(std::move(affector));
    sim.SetOrigin(400.0f, 300.0f);
    static std::vector<RenderVertex> vertices(CParticleSimulation::kVertexCount);
    for (int step = 0; step < 8; ++step) {
        sim.Emit(0.25f, 0.1f * static_cast<float>(step));
        sim.Advance(0.25f, vertices.data(), 64.0f, 64.0f);
    }
    return 0;
}
