#pragma once

// MDF-e events: one event request with its identification and the detail of its type (closing, cancellation,
// driver, documents, payment, confirmation, payment change), the authority's answer for one event, the list
// of requests and its writer of eventoMDFe, which also loads a stored event (XML or INI text) back.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/evento_dfe.h"
#include "fiscal/dfe/xml_writer.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "platform/base/eruve_exception.h"

#include <QDateTime>
#include <QString>

namespace RUVeEventoMDFe {

// The error of the event operations.
class EventoException : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

class TInfDocCollectionItem {
public:
    int cMunDescarga = 0;
    QString xMunDescarga;
    QString chNFe;
};
using TInfDocCollection = RUVeMDFe::TListaMDFe<TInfDocCollectionItem>;

class TInfViagens {
public:
    int qtdViagens = 0;
    int nroViagem = 0;
    // The texts the counts were read with (an event from outside): written back with the same digits while
    // they hold the same number.
    QString qtdViagensLido, nroViagemLido;
};

class TDetEvento {
public:
    QString descEvento;
    QString nProt;
    QDateTime dtEnc;
    int cUF = 0;
    int cMun = 0;
    QString xJust;
    QString xNome;
    QString CPF;
    int cMunCarrega = 0;
    QString xMunCarrega;
    TInfDocCollection infDoc;
    TInfViagens infViagens;
    RUVeMDFe::TinfPagCollection infPag;
    TIndicador indEncPorTerceiro = TIndicador::tiNao;
};

class TInfEvento : public talvex::dfe::evento::PedidoEvento<TDetEvento>,
                   public talvex::dfe::evento::TextosDoTipo<TInfEvento, talvex::dfe::evento::Familia::MDFe> {
public:
    QString Id;
    QString CNPJCPF;
    QString chMDFe;

    // The stored code, or the state digits of the key when none was given.
    int cOrgao() const { return orgaoDaChave(chMDFe, 0); }
    void setCOrgao(int valor) { SetcOrgao(valor); }
};

class TRetInfEvento : public talvex::dfe::evento::RespostaEvento {
public:
    QString chMDFe;
};

class TInfEventoCollectionItem : public talvex::dfe::evento::Entrada<TInfEvento, TRetInfEvento> {};
using TInfEventoCollection = talvex::dfe::evento::Lista<TInfEventoCollectionItem>;

// The event request (eventoMDFe) of the first entry of Evento. Bad or missing values never stop the
// writing: they become lines of ListaDeAlertas.
class TEventoMDFe final
    : public talvex::dfe::evento::EscritorDeUmEvento<TInfEventoCollection, EventoException> {
public:
    TEventoMDFe();
    ~TEventoMDFe() override;

    // The key of the first entry and the suffix of the type; EventoException for a type without one.
    QString ObterNomeArquivo(TRUVeTipoEvento ATipoEvento) override;
    // What the reader found, also when it could not read the text (false, and Erro says why).
    bool LerXMLFromString(const QString& AXML) override;
    // The documents, trips and payment sections fill the first event only.
    bool LerFromIni(const QString& AIniString) override;

private:
    Node GerarInfEvento(TInfEvento& AInf) override;
    // The detail group of the type; none for a type without one.
    Node GerarDetalhe(const TInfEvento& AInf);
    void GerarInfPag(talvex::dfe::GrupoWriter& g, const RUVeMDFe::TinfPagCollection& lista);
};

using talvex::dfe::evento::ufDoOrgao;
// The digits of the author, else the issuer's in the key (the CPF behind three zeros for series 910 to 969).
QString documentoDoAutor(const TInfEvento& inf);

} // namespace RUVeEventoMDFe
