#pragma once

// The sending of an event request of any family on the family's web-service base: the outcome the family's
// answer reader (`Retorno`) fills, emptied by each Clear with the environment back to the settings', and the
// batch number as the prefix of the saved request and answer. The family gives the address, the request
// and the reading of the answer.

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/evento_dfe.h"

#include <QString>
#include <utility>

namespace talvex::dfe {

template <class Base, class Retorno>
class ServicoDeEvento : public Base, public evento::EnvioDeEvento<Retorno> {
public:
    void Clear() override {
        Base::Clear();
        this->limparEnvio();
        if (this->FPConfiguracoes)
            this->FTpAmb = this->FPConfiguracoes->WebServices->Ambiente;
    }

protected:
    template <class... Args> explicit ServicoDeEvento(Args&&... AArgs) : Base(std::forward<Args>(AArgs)...) {
        ServicoDeEvento::Clear();
    }

    QString GerarPrefixoArquivo() override { return QString::number(this->idLote); }
};

} // namespace talvex::dfe
