#pragma once

// Event requests of the golden files in tests/fixtures/mdfe/eventos, built in code: one per type the program
// sends, on the road manifest of the golden files. Values are valid for the published schemas.

#include "fiscal/mdfe/evento_mdfe.h"
#include "mdfe_xml_fixture.h"

namespace mdfe_evento {

using namespace RUVeEventoMDFe;
using RUVeMDFe::TinfPagCollectionItem;

inline QString chaveDoManifesto() {
    return mdfe_xml::chave(58, 101);
}

inline QByteArray goldenEvento(const QString& nome) {
    return mdfe_xml::golden(QStringLiteral("eventos/") + nome);
}

// The request as the event sending writes it: the state's legal offset.
inline QString escrever(TEventoMDFe& e) {
    e.TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzPCN;
    e.GerarXml();
    return e.XmlEnvio;
}

inline TInfEvento& novo(TEventoMDFe& e, TRUVeTipoEvento tipo) {
    TInfEventoCollectionItem* it = e.Evento.New();
    TInfEvento& i = it->InfEvento;
    i.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    i.CNPJCPF = QStringLiteral("06157250000116");
    i.chMDFe = chaveDoManifesto();
    i.dhEvento = QDateTime(QDate(2024, 3, 16), QTime(18, 20, 5));
    i.tpEvento = tipo;
    i.nSeqEvento = 1;
    i.detEvento.nProt = QStringLiteral("935240000012345");
    return i;
}

inline void encerramento(TEventoMDFe& e) {
    TDetEvento& d = novo(e, TRUVeTipoEvento::teEncerramento).detEvento;
    d.dtEnc = QDateTime(QDate(2024, 3, 16), QTime(0, 0));
    d.cUF = 41;
    d.cMun = 4106902;
}

inline void encerramentoPorTerceiro(TEventoMDFe& e) {
    encerramento(e);
    e.Evento[0]->InfEvento.detEvento.indEncPorTerceiro = TIndicador::tiSim;
}

inline void cancelamento(TEventoMDFe& e) {
    novo(e, TRUVeTipoEvento::teCancelamento).detEvento.xJust =
        QStringLiteral("Manifesto emitido com o veiculo errado");
}

inline void condutor(TEventoMDFe& e) {
    TInfEvento& i = novo(e, TRUVeTipoEvento::teInclusaoCondutor);
    i.nSeqEvento = 2;
    i.detEvento.xNome = QStringLiteral("MARIA SOUZA");
    i.detEvento.CPF = QStringLiteral("90483926086");
}

inline void inclusaoDFe(TEventoMDFe& e) {
    TDetEvento& d = novo(e, TRUVeTipoEvento::teInclusaoDFe).detEvento;
    d.cMunCarrega = 3509502;
    d.xMunCarrega = QStringLiteral("CAMPINAS");
    for (int n = 1; n <= 2; ++n) {
        TInfDocCollectionItem* doc = d.infDoc.New();
        doc->cMunDescarga = 4106902;
        doc->xMunDescarga = QStringLiteral("CURITIBA");
        doc->chNFe = mdfe_xml::chave(55, 7300 + n);
    }
}

// Three payments: by PIX in two instalments with an advance, by a payment institution in cash, by a bank
// account; each with components, one of them "other" with its text.
inline void pagamentos(RUVeMDFe::TinfPagCollection& l) {
    using namespace RUVeMDFeConversao;
    for (int k = 0; k < 3; ++k) {
        TinfPagCollectionItem* p = l.New();
        p->xNome = QStringLiteral("CONTRATANTE %1").arg(k + 1);
        p->CNPJCPF = k == 1 ? QStringLiteral("12345678909") : QStringLiteral("11222333000181");
        RUVeMDFe::TCompCollectionItem* c = p->Comp.New();
        c->tpComp = TComp::tcFrete;
        c->vComp = 1500;
        RUVeMDFe::TCompCollectionItem* o = p->Comp.New();
        o->tpComp = TComp::tcOutros;
        o->vComp = 80.5;
        o->xComp = QStringLiteral("DESCARGA");
        p->vContrato = 1580.5;
        p->indAltoDesemp = TIndicador::tiSim; // not part of the event
        p->indPag = k == 1 ? TIndPag::ipVista : TIndPag::ipPrazo;
        if (k == 0) {
            p->vAdiant = 300;
            p->indAntecipaAdiant = TIndicador::tiSim;
        }
        if (p->indPag == TIndPag::ipPrazo) {
            for (int n = 1; n <= 2; ++n) {
                RUVeMDFe::TInfPrazoCollectionItem* pr = p->infPrazo.New();
                pr->nParcela = n;
                pr->dVenc = QDateTime(QDate(2024, 4, 10).addMonths(n - 1), QTime(0, 0));
                pr->vParcela = 640.25;
            }
            p->tpAntecip = TtpAntecip::taPermiteAntecipar;
        }
        if (k == 0)
            p->infBanc.PIX = QStringLiteral("pix@exemplo.com.br");
        else if (k == 1)
            p->infBanc.CNPJIPEF = QStringLiteral("33000167000101");
        else {
            p->infBanc.codBanco = QStringLiteral("001");
            p->infBanc.codAgencia = QStringLiteral("1234");
        }
    }
}

inline void pagamento(TEventoMDFe& e) {
    TDetEvento& d = novo(e, TRUVeTipoEvento::tePagamentoOperacao).detEvento;
    d.infViagens.qtdViagens = 1;
    d.infViagens.nroViagem = 2;
    pagamentos(d.infPag);
}

inline void confirmacao(TEventoMDFe& e) {
    novo(e, TRUVeTipoEvento::teConfirmaServMDFe);
}

inline void alteracaoPagamento(TEventoMDFe& e) {
    TDetEvento& d = novo(e, TRUVeTipoEvento::teAlteracaoPagtoServMDFe).detEvento;
    pagamentos(d.infPag);
    // The change keeps one payment, by bank account.
    while (d.infPag.Count() > 1)
        d.infPag.Delete(0);
}

} // namespace mdfe_evento
