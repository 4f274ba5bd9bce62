#pragma once

// CT-e events: one event request with its identification and the detail of its type (cancellation,
// correction letter, EPEC, multimodal registration, cash-transport guides, delivery proof and failure with
// their cancellations, the taker's disagreement and its cancellation; and the authority's own events read
// back), the authority's answer for one event, the list of requests and its writer of eventoCTe, which also
// loads a stored event (XML or INI text) back.

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/evento_dfe.h"
#include "fiscal/dfe/modelo_grupos.h"
#include "fiscal/dfe/xml_writer.h"
#include "platform/base/currency.h"

#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace RUVeEventoCTe {

using RUVeCTeConversao::TCTeTipoCTe;
using RUVeCTeConversao::TCTeTomador;
using RUVeCTeConversao::TEspecie;
using RUVeCTeConversao::TtpMotivo;

// The one error of the event request: a file name asked for a type that has none.
class EventoException : public std::runtime_error {
public:
    explicit EventoException(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The conditions of use of a correction letter, the only text its detail ever holds once assigned.
extern const QString xCondUsoCCe;

class TInfCorrecaoCollectionItem {
public:
    QString grupoAlterado;
    QString campoAlterado;
    QString valorAlterado;
    // 0: the group does not repeat.
    int nroItemAlterado = 0;
};
using TInfCorrecaoCollection = talvex::dfe::evento::ListaCopiavel<TInfCorrecaoCollectionItem>;

class TInfEspecieCollectionItem {
public:
    TEspecie tpEspecie = TEspecie::teNumerario;
    Currency vEspecie;
};
using TInfEspecieCollection = talvex::dfe::evento::ListaCopiavel<TInfEspecieCollectionItem>;

class TInfRemDest {
public:
    QString CNPJCPF;
    QString IE;
    QString UF;
    QString xNome;
};

class TInfGTVCollectionItem {
public:
    QString nDoc;
    QString id;
    QString serie;
    QString subserie;
    QDateTime dEmi;
    int nDV = 0;
    Currency qCarga;
    TInfEspecieCollection infEspecie;
    TInfRemDest rem;
    TInfRemDest dest;
    QString placa;
    QString UF;
    QString RNTRC;
};
using TInfGTVCollection = talvex::dfe::evento::ListaCopiavel<TInfGTVCollectionItem>;

using TInfEntregaCollectionItem = talvex::dfe::modelo::ChaveNFe;
using TInfEntregaCollection = talvex::dfe::evento::ListaCopiavel<TInfEntregaCollectionItem>;

// The MDF-e an authority event names; not the MDF-e document.
class TMDFe {
public:
    QString chMDFe;
    TModal modal = TModal::mdRodoviario;
    QDateTime dhEmi;
    QString nProt;
    QDateTime dhRecbto;
};

// One class for every type's detail; each type uses some of the fields.
class TDetEvento {
public:
    QString descEvento;
    QString nProt;
    QString xJust;
    QString xOBS;
    Currency vICMS;
    Currency vICMSST;
    Currency vTPrest;
    Currency vCarga;
    TCTeTomador toma = TCTeTomador::tmRemetente;
    // The EPEC taker's state, and the state whose offset dates the delivery proof and failure.
    QString UF;
    QString CNPJCPF;
    QString IE;
    TModal modal = TModal::mdRodoviario;
    QString UFIni;
    QString UFFim;
    // Kept, never written: the EPEC always declares a normal CT-e.
    TCTeTipoCTe tpCTe = TCTeTipoCTe::tcNormal;
    QDateTime dhEmi;
    QString xRegistro;
    QString nDoc;
    TInfCorrecaoCollection infCorrecao;
    // Empty until assigned once; then always the fixed conditions of use, whatever was given.
    const QString& xCondUso() const { return FxCondUso; }
    void SetxCondUso(const QString&) { FxCondUso = xCondUsoCCe; }
    void SetinfCorrecao(const TInfCorrecaoCollection& Value) { infCorrecao.Assign(Value); }
    TInfGTVCollection infGTV;
    QDateTime dhEntrega;
    QString xNome;
    double latitude = 0;
    double longitude = 0;
    QString hashEntrega;
    QDateTime dhHashEntrega;
    TInfEntregaCollection infEntrega;
    QString nProtCE;
    QDateTime dhTentativaEntrega;
    int nTentativa = 0;
    TtpMotivo tpMotivo = TtpMotivo::tmNaoEncontrado;
    QString xJustMotivo;
    QString hashTentativaEntrega;
    QDateTime dhHashTentativaEntrega;
    QString nProtIE;
    TMDFe MDFe;
    // The issuer of that MDF-e ("emit" is a word Qt keeps for itself).
    TInfRemDest Emit;
    int cUFTransito = 0;
    int cUnidFiscal = 0;
    QString xUnidFiscal;
    QDateTime dhPass;
    QString CPFFunc;
    QString xFunc;
    QString tpTransm;
    QString tpSentido;
    QString placa;
    QString chMDFe;
    QString SegCodBarras;

private:
    QString FxCondUso;
};

class TInfEvento : public talvex::dfe::evento::PedidoEvento<TDetEvento>,
                   public talvex::dfe::evento::TextosDoTipo<TInfEvento, talvex::dfe::evento::Familia::CTe> {
public:
    QString Id;
    // The author's CNPJ or CPF; empty: the issuer's, taken from the key.
    QString CNPJ;
    QString chCTe;

    // The stored code, or the state digits of the key when none was given (0 when they are none).
    int cOrgao() const { return orgaoDaChave(chCTe, 2); }
};

class TRetInfEvento : public talvex::dfe::evento::RespostaEvento {
public:
    QString chCTe;
    // XML: after a registration, the processed event the sender kept.
};

class TInfEventoCollectionItem : public talvex::dfe::evento::Entrada<TInfEvento, TRetInfEvento> {};
using TInfEventoCollection = talvex::dfe::evento::Lista<TInfEventoCollectionItem>;

// Copies a request with its detail and every list, its authority as the source tells it (from the key when
// none was stored) becoming stored.
void copiarInfEvento(const TInfEvento& origem, TInfEvento& destino);
// Copies one event: its request, its signature and its answer.
void copiarEvento(const TInfEventoCollectionItem& origem, TInfEventoCollectionItem& destino);

// The event request (eventoCTe) of the first entry of Evento; each event is sent alone. Bad or missing values
// never stop the writing: they become lines of ListaDeAlertas.
class TEventoCTe final : public talvex::dfe::evento::EscritorDeUmEvento<TInfEventoCollection> {
public:
    TEventoCTe();
    ~TEventoCTe() override;

    // Derived from Versao at every writing.
    RUVeCTeConversao::TVersaoCTe VersaoDF = RUVeCTeConversao::TVersaoCTe::ve400;

    // Derives VersaoDF, then writes the first entry (see EscritorDeUmEvento::GerarXml).
    bool GerarXml() override;
    // EventoException for a type without a file.
    QString ObterNomeArquivo(TRUVeTipoEvento ATipoEvento) override;
    // What the reader found, also when it could not read the text (false, and Erro says why). The request's
    // layout version read becomes Versao, so that it is written back as it came.
    bool LerXMLFromString(const QString& AXML) override;
    bool LerFromIni(const QString& AIniString) override;

private:
    Node GerarInfEvento(TInfEvento& AInf) override;
    // The detail group of the type; none for a type without one.
    Node GerarDetalhe(const TInfEvento& AInf);
    Node GerarTomador(const TDetEvento& e);
    Node GerarGTV(const TInfGTVCollectionItem& g);
    Node GerarCCe(const TDetEvento& e, const QString& desc);
    Node GerarEPEC(const TDetEvento& e, const QString& desc);
    Node GerarComprEntrega(const TDetEvento& e, const QString& desc);
    Node GerarInsucessoEntrega(const TDetEvento& e, const QString& desc);
    void AnexarEntregas(talvex::dfe::GrupoWriter& g, const TDetEvento& e);
    QString dataHora(const QDateTime& momento, const QString& uf) const;
};

using talvex::dfe::evento::ufDoOrgao;

} // namespace RUVeEventoCTe
