#pragma once

// The field writer the CF-e, cancellation and network writers share: each field goes through the frame's text
// writer by its description, left out in the input form when the device fills it and in layouts older than
// the field.

#include "fiscal/sat/campo_sat.h"
#include "platform/xml/gerador.h"

class Currency;

namespace talvex::sat {

// Options of the SAT writers; the text options are the generator's own.
class TGeradorOpcoes {
public:
    bool AjustarTagNro = true;
    bool GerarTagIPIparaNaoTributado = true;
    bool GerarTXTSimultaneamente = false;
    bool NormatizarMunicipios = false;
    TRUVeTagAssinatura GerarTagAssinatura = TRUVeTagAssinatura::taSomenteSeAssinada;
    QString PathArquivoMunicipios;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
};

// "Número de ocorrências maior que o máximo permitido - Máximo " and the limit.
QString ocorrenciasDemais(int maximo);
// An attribute value as it goes between double quotes; tabs and line breaks as references, which a parser
// would otherwise turn into blanks.
QString valorDeAtributo(const QString& texto);
// Why a text would not read back as it was written (blanks at its ends, which the readers drop, or a
// character XML cannot hold); empty when it would.
QString textoQueNaoVolta(const QString& texto);

class EscritorSat {
public:
    EscritorSat(::TGerador& g, int versao, bool apenasTagsAplicacao)
        : FGerador(g), FVersao(versao), FApenasTagsAplicacao(apenasTagsAplicacao) {}

    ::TGerador& gerador() const { return FGerador; }
    int versao() const { return FVersao; }
    bool apenasTagsAplicacao() const { return FApenasTagsAplicacao; }
    bool completo() const { return !FApenasTagsAplicacao; }
    // Whether the field belongs to this form and layout.
    bool escreve(const CampoSat& c) const;

    void campo(const CampoSat& c, const QVariant& valor, int ocorrencias);
    void campo(const CampoSat& c, const QVariant& valor) { campo(c, valor, c.ocorrenciasMin); }
    void campo(const CampoSat& c, const Currency& valor, int ocorrencias);
    void campo(const CampoSat& c, const Currency& valor);
    void campo(const CampoSat& c, const QString& valor) { campo(c, QVariant(valor)); }
    void campo(const CampoSat& c, int valor) { campo(c, QVariant(valor)); }
    void campo(const CampoSat& c, qint64 valor) { campo(c, QVariant(valor)); }
    void campo(const CampoSat& c, double valor) { campo(c, QVariant(valor)); }
    void campo(const CampoSat& c, const char* valor) = delete;
    // CNPJ or CPF by the number of digits, zero-filled, under the rows of the group.
    void cnpjCpf(const CampoSat& cnpj, const CampoSat& cpf, const QString& valor, bool obrigatorio);
    // A group that holds only a CNPJ (the application's developer): always that element, zero-filled to its
    // size, with an alert when the value is not one; a short number never turns the element into a CPF.
    void cnpj(const CampoSat& c, const QString& valor);
    void alerta(const CampoSat& c, const QString& mensagem);
    void alerta(const QString& id, const QString& tag, const QString& descricao, const QString& mensagem);
    void grupo(const QString& tag, const QString& id = QString()) { FGerador.wGrupo(tag, id); }
    void fim(const QString& tag) { FGerador.wGrupo(QLatin1Char('/') + tag); }

private:
    ::TGerador& FGerador;
    int FVersao;
    bool FApenasTagsAplicacao;
};

// A row under other sizes, for the inner groups whose sizes differ from the row's.
constexpr CampoSat comTamanho(const CampoSat& c, int minimo, int maximo) {
    CampoSat r = c;
    r.min = minimo;
    r.max = maximo;
    return r;
}
constexpr CampoSat comTipo(const CampoSat& c, TRUVeTipoCampo tipo) {
    CampoSat r = c;
    r.tipo = tipo;
    return r;
}
constexpr CampoSat comId(const CampoSat& c, const char* id) {
    CampoSat r = c;
    r.id = id;
    return r;
}

} // namespace talvex::sat
