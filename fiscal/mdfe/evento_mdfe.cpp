// The MDF-e event model's derived values and descriptions, and the request writer (eventoMDFe) with its
// loading of stored events and their file names.

#include "fiscal/mdfe/evento_mdfe.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/mdfe/campos_evento.h"
#include "fiscal/mdfe/conversao_mdfe.h"
#include "fiscal/mdfe/ret_evento_mdfe.h"
#include "platform/xml/xml_util.h"

using talvex::dfe::GrupoWriter;
using talvex::dfe::evento::GrupoDetalhe;
namespace f = talvex::mdfe::campos::evento;
using E = TRUVeTipoEvento;

namespace RUVeEventoMDFe {

namespace {

// Both inclusion types share one suffix, so the suffix alone does not tell a driver event from a
// document event.
const talvex::dfe::evento::ArquivoEvento arquivosMDFe[] = {
    {E::teCancelamento, "-can-eve.xml", false},           {E::teEncerramento, "-ped-eve.xml", false},
    {E::teInclusaoCondutor, "-inc-eve.xml", false},       {E::teInclusaoDFe, "-inc-eve.xml", false},
    {E::tePagamentoOperacao, "-pag-eve.xml", false},      {E::teConfirmaServMDFe, "-ser-eve.xml", false},
    {E::teAlteracaoPagtoServMDFe, "-alt-eve.xml", false},
};

// "yyyy-mm-ddThh:nn:ss", with the state's offset in layout 3.00; empty for a moment not given (the required
// element then says so in an alert).
QString dataHora(const QDateTime& momento, bool comOffset, const TTimeZoneConf& conf, const QString& uf) {
    // A valid date up to 30 December 1899 counts as not given too, and yields the empty text.
    if (!momento.isValid() || momento.date() <= QDate(1899, 12, 30))
        return QString();
    const QString texto = momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!comOffset)
        return texto;
    // An instant read with its offset is written as it stands, so that it never moves.
    if (momento.timeSpec() == Qt::OffsetFromUTC || momento.timeSpec() == Qt::UTC) {
        // The sign is written apart from the digits, so the minutes are taken as a positive
        // number. An offset of -12600 seconds gives 210 minutes and "-03:30"; UTC gives "+00:00".
        const int minutos = qAbs(momento.offsetFromUtc()) / 60;
        return texto + (momento.offsetFromUtc() < 0 ? u'-' : u'+') +
               QStringLiteral("%1:%2")
                   .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                   .arg(minutos % 60, 2, 10, QLatin1Char('0'));
    }
    // Any other moment carries no fixed offset of its own, so the settings and the state supply
    // one for that moment.
    return texto + RUVeDFeUtil::TimeZoneOffset(conf, uf, momento);
}

} // namespace

QString documentoDoAutor(const TInfEvento& inf) {
    // Punctuation is dropped first, so a formatted number and a bare one give the same result. The
    // key is consulted only if no digit remains.
    QString doc = talvex::dfe::onlyDigits(inf.CNPJCPF);
    if (!doc.isEmpty())
        return doc;
    const QString chave = talvex::dfe::onlyDigits(inf.chMDFe);
    // Counted from zero, digits 6 to 19 of the key hold the issuer and 22 to 24 the series. A
    // short key gives a shorter or empty text here.
    doc = chave.mid(6, 14);
    // An individual issues the series 910 to 969 with the CPF behind three zeros.
    const int serie = chave.mid(22, 3).toInt();
    // In series 920, an issuer of 14 digits starting with 000 loses those three and leaves the 11
    // of a CPF. The size test keeps a piece cut from a short key as it is.
    if (doc.size() == 14 && serie >= 910 && serie <= 969)
        doc = doc.mid(3);
    return doc;
}

// The version given here has to be spelled as in GerarInfEvento, which compares the text and not a
// number.
TEventoMDFe::TEventoMDFe()
    : EscritorDeUmEvento(QStringLiteral("3.00"), "eventoMDFe", RUVeMDFe::kNamespaceMDFe) {}
TEventoMDFe::~TEventoMDFe() = default;

TEventoMDFe::Node TEventoMDFe::GerarInfEvento(TInfEvento& AInf) {
    namespace c = f::infEvento;
    // The identifier is stored in the event before the group is opened, because the values below
    // take it from there. It stays in the event after writing.
    AInf.Id = identificador(AInf.TipoEvento(), AInf.chMDFe, AInf.nSeqEvento, 2);
    GrupoWriter no(*this, QStringLiteral("infEvento"));
    // Layout 3.00 writes the moment with its offset, 25 characters in all. Any other version
    // writes 19 without it, so the field's length range is widened to start at 1.
    const bool v300 = Versao == QLatin1String("3.00");
    // Values go by position, so their order matters. CNPJ and CPF are two fields fed by the one
    // text from documentoDoAutor.
    abrirInfEvento(no,
                   {c::cOrgao, c::tpAmb, c::CNPJ, c::CPF, c::chMDFe,
                    v300 ? c::dhEvento : c::dhEvento.comTamanho(1, 25), c::tpEvento, c::nSeqEvento},
                   {AInf.Id, AInf.cOrgao(), AInf.tpAmb, documentoDoAutor(AInf), AInf.chMDFe,
                    QStringLiteral("MDF-e"),
                    dataHora(AInf.dhEvento, v300, TimeZoneConf, ufDoOrgao(AInf.cOrgao())), AInf.TipoEvento(),
                    AInf.nSeqEvento});
    // The detail is appended after the identifying fields and before the group closes.
    // GerarDetalhe returns a null node for a type that has no detail of its own.
    no.anexar(detEvento([&] { return GerarDetalhe(AInf); }));
    return no.fechar();
}

// Builds the group for the event's type, adding fields and child groups in the order of the calls.
// A child is closed and appended before its parent closes, and moving a call moves the element in
// the XML.
TEventoMDFe::Node TEventoMDFe::GerarDetalhe(const TInfEvento& AInf) {
    const TDetEvento& e = AInf.detEvento;
    const QString desc = AInf.DescEvento();
    switch (AInf.tpEvento) {
    case E::teCancelamento: {
        namespace d = f::evCancMDFe;
        return grupoDetalhe(QStringLiteral("evCancMDFe"), d::descEvento, desc,
                            {{d::nProt, e.nProt}, {d::xJust, e.xJust}});
    }
    case E::teEncerramento: {
        namespace d = f::evEncMDFe;
        GrupoDetalhe g(*this, QStringLiteral("evEncMDFe"), d::descEvento, desc, d::nProt, e.nProt);
        g.campo(d::dtEnc, QVariant(e.dtEnc));
        g.campo(d::cUF, e.cUF);
        g.campo(d::cMun, e.cMun);
        // Only a yes is written; for a no the element is left out altogether.
        if (e.indEncPorTerceiro == TIndicador::tiSim)
            g.campo(d::indEncPorTerceiro, QStringLiteral("1"), 1);
        return g.fechar();
    }
    case E::teInclusaoCondutor: {
        // This is the one detail here that is built without the protocol number.
        GrupoDetalhe g(*this, QStringLiteral("evIncCondutorMDFe"), f::evIncCondutorMDFe::descEvento, desc);
        GrupoWriter cond(*this, QStringLiteral("condutor"));
        cond.campo(f::condutor::xNome, e.xNome);
        cond.campo(f::condutor::CPF, e.CPF);
        g.anexar(cond.fechar());
        return g.fechar();
    }
    case E::teInclusaoDFe: {
        namespace d = f::evIncDFeMDFe;
        GrupoDetalhe g(*this, QStringLiteral("evIncDFeMDFe"), d::descEvento, desc, d::nProt, e.nProt);
        g.campo(d::cMunCarrega, e.cMunCarrega);
        g.campo(d::xMunCarrega, e.xMunCarrega);
        for (int i = 0; i < e.infDoc.Count(); ++i) {
            namespace x = f::infDoc;
            GrupoWriter doc(*this, QStringLiteral("infDoc"));
            doc.campo(x::cMunDescarga, e.infDoc[i]->cMunDescarga);
            doc.campo(x::xMunDescarga, e.infDoc[i]->xMunDescarga);
            doc.campo(x::chNFe, e.infDoc[i]->chNFe);
            g.anexar(doc.fechar());
        }
        // The count is checked after the loop: documents beyond the limit are still written, and
        // the excess becomes an alert.
        AlertarMaximo(QStringLiteral("infDoc"), e.infDoc.Count(), d::limiteDocumentos);
        return g.fechar();
    }
    case E::tePagamentoOperacao: {
        namespace d = f::evPagtoOperMDFe;
        GrupoDetalhe g(*this, QStringLiteral("evPagtoOperMDFe"), d::descEvento, desc, d::nProt, e.nProt);
        GrupoWriter v(*this, QStringLiteral("infViagens"));
        // A count read from outside keeps the digits it was read with while it holds the same number.
        const auto contagem = [&v](const talvex::dfe::Campo& c, int valor, const QString& lido) {
            // A text "007" read for 7 is written as "007"; once the count is changed to 8, the
            // number is written instead. The empty test is needed because an empty text converts
            // to 0 and would otherwise match a count of 0.
            if (!lido.isEmpty() && lido.toInt() == valor)
                v.campo(c.comTipo(TRUVeTipoCampo::tcStr, c.max).comTamanho(1, c.max), lido);
            else
                v.campo(c, valor);
        };
        contagem(f::infViagens::qtdViagens, e.infViagens.qtdViagens, e.infViagens.qtdViagensLido);
        contagem(f::infViagens::nroViagem, e.infViagens.nroViagem, e.infViagens.nroViagemLido);
        g.anexar(v.fechar());
        GerarInfPag(g, e.infPag);
        return g.fechar();
    }
    case E::teConfirmaServMDFe:
        return grupoDetalhe(QStringLiteral("evConfirmaServMDFe"), f::evConfirmaServMDFe::descEvento, desc,
                            {{f::evConfirmaServMDFe::nProt, e.nProt}});
    case E::teAlteracaoPagtoServMDFe: {
        namespace d = f::evAlteracaoPagtoServMDFe;
        GrupoDetalhe g(*this, QStringLiteral("evAlteracaoPagtoServMDFe"), d::descEvento, desc, d::nProt,
                       e.nProt);
        // The payment groups come from the same method as in tePagamentoOperacao, so a change
        // there affects both events.
        GerarInfPag(g, e.infPag);
        return g.fechar();
    }
    default:
        // The authority's own events and the types of other documents carry only the version.
        return nullptr;
    }
}

// Appends one infPag group to g for each payment, with its components, instalments and bank data
// nested inside. An empty list appends nothing.
void TEventoMDFe::GerarInfPag(GrupoWriter& g, const RUVeMDFe::TinfPagCollection& lista) {
    using namespace RUVeMDFeConversao;
    for (int i = 0; i < lista.Count(); ++i) {
        const RUVeMDFe::TinfPagCollectionItem& p = *lista[i];
        namespace c = f::infPag;
        GrupoWriter pag(*this, QStringLiteral("infPag"));
        pag.campo(c::xNome, p.xNome);
        // A foreign identifier wins: when it is given, CNPJCPF is not written even if it is
        // filled.
        if (!p.idEstrangeiro.isEmpty())
            pag.campo(c::idEstrangeiro, p.idEstrangeiro);
        else
            pag.anexar(AddNodeCNPJCPF(c::CNPJ, c::CPF, p.CNPJCPF));
        for (int k = 0; k < p.Comp.Count(); ++k) {
            GrupoWriter comp(*this, QStringLiteral("Comp"));
            comp.campo(f::Comp::tpComp, TCompToStr(p.Comp[k]->tpComp));
            comp.campo(f::Comp::vComp, p.Comp[k]->vComp);
            comp.campo(f::Comp::xComp, p.Comp[k]->xComp);
            pag.anexar(comp.fechar());
        }
        AlertarMaximo(QStringLiteral("Comp"), p.Comp.Count(), c::limite);
        pag.campo(c::vContrato, p.vContrato);
        pag.campo(c::indPag, TIndPagToStr(p.indPag));
        pag.campo(c::vAdiant, p.vAdiant);
        if (p.indAntecipaAdiant == TIndicador::tiSim)
            pag.campo(c::indAntecipaAdiant, QStringLiteral("1"), 1);
        // Instalments belong to payment in terms only. With ipVista, entries left in infPrazo are
        // neither written nor counted against the limit.
        if (p.indPag == TIndPag::ipPrazo) {
            for (int k = 0; k < p.infPrazo.Count(); ++k) {
                const RUVeMDFe::TInfPrazoCollectionItem& pr = *p.infPrazo[k];
                GrupoWriter prazo(*this, QStringLiteral("infPrazo"));
                // The number is padded to three digits, so 1 becomes "001"; a longer number is not
                // cut.
                prazo.campo(f::infPrazo::nParcela,
                            QStringLiteral("%1").arg(pr.nParcela, 3, 10, QLatin1Char('0')));
                prazo.campo(f::infPrazo::dVenc, QVariant(pr.dVenc));
                prazo.campo(f::infPrazo::vParcela, pr.vParcela);
                pag.anexar(prazo.fechar());
            }
            AlertarMaximo(QStringLiteral("infPrazo"), p.infPrazo.Count(), c::limite);
        }
        // For taNenhum the code is an empty text, and that is what the field receives.
        pag.campo(c::tpAntecip, tpAntecipToStr(p.tpAntecip));
        GrupoWriter banco(*this, QStringLiteral("infBanc"));
        const RUVeMDFe::TinfBanc& b = p.infBanc;
        // One way of payment is written, in this order of preference: PIX, then CNPJIPEF, then
        // bank and branch. With nothing filled, the last branch still passes both empty fields on,
        // so they are handled as fields without a value.
        if (!b.PIX.isEmpty()) {
            banco.campo(f::infBanc::PIX, b.PIX);
        } else if (!b.CNPJIPEF.isEmpty()) {
            banco.campo(f::infBanc::CNPJIPEF, b.CNPJIPEF);
        } else {
            banco.campo(f::infBanc::codBanco, b.codBanco);
            banco.campo(f::infBanc::codAgencia, b.codAgencia);
        }
        pag.anexar(banco.fechar());
        g.anexar(pag.fechar());
    }
    // Counts the whole list once all payments are appended, so too many of them raise an alert
    // without dropping any.
    AlertarMaximo(QStringLiteral("infPag"), lista.Count(), f::infPag::limite);
}

QString TEventoMDFe::ObterNomeArquivo(TRUVeTipoEvento ATipoEvento) {
    // The first entry is read before the type is looked at: an empty list raises its index error.
    const QString chave = Evento[0]->InfEvento.chMDFe;
    // The name is empty for a type that arquivosMDFe does not list, such as teEncerramentoFisco.
    // That becomes an exception, so a caller never gets an empty file name.
    const QString nome =
        talvex::dfe::evento::nomeArquivo(arquivosMDFe, {}, ATipoEvento, idLote, [&chave] { return chave; });
    if (nome.isEmpty())
        throw EventoException(talvex::dfe::evento::semNomeArquivo());
    return nome;
}

bool TEventoMDFe::LerXMLFromString(const QString& AXML) {
    // A text that is no event is refused with what was wrong, never as a bare false.
    return acrescentarLido<TRetEventoMDFe>(AXML, QStringLiteral("MDF-e"));
}

} // namespace RUVeEventoMDFe
