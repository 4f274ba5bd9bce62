#pragma once

// A city's own code table of a conversion (the special taxation regime, the retention ...): each value with
// the code and the description the city's messages use, looked up both ways. The regimes 1 to 6 stand as
// the ABRASF layouts code them, for the cities whose table is those and some of their own.

#include "fiscal/nfse/nfse_codigos.h"

#include <QString>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace talvex::nfse::abrasf {

template <class E> struct TCodigoCidade {
    E valor;
    const char* codigo;
    const char* descricao;
};

template <class E> class TCodigosCidade {
public:
    TCodigosCidade(std::initializer_list<TCodigoCidade<E>> ALinhas) : FLinhas(ALinhas) {}
    TCodigosCidade(const TCodigosCidade& ABase, std::initializer_list<TCodigoCidade<E>> AProprias)
        : FLinhas(ABase.FLinhas) {
        FLinhas.insert(FLinhas.end(), AProprias);
    }

    // The value's code and description; empty for a value the table lacks.
    QString Codigo(E AValor) const {
        const TCodigoCidade<E>* l = Linha(AValor);
        return l ? QString::fromUtf8(l->codigo) : QString();
    }
    QString Descricao(E AValor) const {
        const TCodigoCidade<E>* l = Linha(AValor);
        return l ? QString::fromUtf8(l->descricao) : QString();
    }
    // The value of a code, its blanks trimmed; ok false and APadrao for a code the table lacks.
    E Valor(bool& ok, const QString& ACodigo, E APadrao) const {
        return ValorExato(ok, ACodigo.trimmed(), APadrao);
    }
    // The value of a code as it stands (one with blanks is no code); ok false and APadrao otherwise.
    E ValorExato(bool& ok, const QString& ACodigo, E APadrao) const {
        for (const TCodigoCidade<E>& l : FLinhas)
            if (ACodigo == QLatin1String(l.codigo)) {
                ok = true;
                return l.valor;
            }
        ok = false;
        return APadrao;
    }

private:
    const TCodigoCidade<E>* Linha(E AValor) const {
        for (const TCodigoCidade<E>& l : FLinhas)
            if (l.valor == AValor)
                return &l;
        return nullptr;
    }
    std::vector<TCodigoCidade<E>> FLinhas;
};

// A city's own descriptions of some values of a conversion, each value with the text its messages show.
template <class E> struct TDescricaoCidade {
    E valor;
    const char* descricao;
};

template <class E> class TDescricoesCidade {
public:
    TDescricoesCidade(std::initializer_list<TDescricaoCidade<E>> ALinhas) : FLinhas(ALinhas) {}

    // The value's description; empty for a value the table lacks.
    QString Descricao(E AValor) const {
        const auto l = std::find_if(FLinhas.begin(), FLinhas.end(),
                                    [AValor](const TDescricaoCidade<E>& d) { return d.valor == AValor; });
        return l == FLinhas.end() ? QString() : QString::fromUtf8(l->descricao);
    }

private:
    std::vector<TDescricaoCidade<E>> FLinhas;
};

inline const TCodigosCidade<RUVeNFSeXConversao::TnfseRegimeEspecialTributacao>& RegimesAbrasf() {
    using RET = RUVeNFSeXConversao::TnfseRegimeEspecialTributacao;
    static const TCodigosCidade<RET> t{
        {RET::retMicroempresaMunicipal, "1", "1 - Microempresa municipal"},
        {RET::retEstimativa, "2", "2 - Estimativa"},
        {RET::retSociedadeProfissionais, "3", "3 - Sociedade de profissionais"},
        {RET::retCooperativa, "4", "4 - Cooperativa"},
        {RET::retMicroempresarioIndividual, "5", "5 - Microempresário Individual (MEI)"},
        {RET::retMicroempresarioEmpresaPP, "6", "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"},
    };
    return t;
}

} // namespace talvex::nfse::abrasf
