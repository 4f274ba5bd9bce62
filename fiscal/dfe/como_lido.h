#pragma once

// The model of a document read from outside as it was read, and the tree the family's writer gives for it,
// each made on first use: the fidelity pass (fidelidade_xml.h) tells with them what the user changed after
// reading from what the writer's own rules change. A document written back as it was read asks for neither.

#include "platform/xml/xml_document.h"

#include <exception>
#include <functional>
#include <memory>

struct _xmlDoc;

namespace talvex::dfe {

template <class Modelo, class Escritor> class ComoLido {
public:
    // `ler` reads the model again from the tree it was read into (null when it cannot); `preparar` gives the
    // new writer the settings of the one at work (options, zone, technician's code).
    ComoLido(std::function<std::unique_ptr<Modelo>()> ler, std::function<void(Escritor&)> preparar)
        : FLer(std::move(ler)), FPreparar(std::move(preparar)) {}

    const Modelo* modelo() {
        if (!FModeloFeito) {
            FModeloFeito = true;
            try {
                FModelo = FLer();
            } catch (const std::exception&) {
                FModelo.reset();
            }
        }
        return FModelo.get();
    }

    const _xmlDoc* arvore() {
        if (!FArvoreFeita) {
            FArvoreFeita = true;
            if (modelo()) {
                FEscritor = std::make_unique<Escritor>(*FModelo);
                FPreparar(*FEscritor);
                try {
                    FEscritor->GerarXml();
                } catch (const std::exception&) {
                    FEscritor.reset();
                }
            }
        }
        return FEscritor ? FEscritor->Document().xmlDocInternal() : nullptr;
    }

private:
    std::function<std::unique_ptr<Modelo>()> FLer;
    std::function<void(Escritor&)> FPreparar;
    bool FModeloFeito = false;
    bool FArvoreFeita = false;
    std::unique_ptr<Modelo> FModelo;
    std::unique_ptr<Escritor> FEscritor;
};

} // namespace talvex::dfe
