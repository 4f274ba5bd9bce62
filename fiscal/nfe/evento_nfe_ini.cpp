// The INI input form of an event batch: one section per event (EVENTO001, EVENTO002, ...) and numbered
// subsections for the item lists, which every event of the text shares.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/entrada_texto.h"
#include "fiscal/dfe/ini_forma.h"
#include "fiscal/nfe/evento_nfe.h"
#include "platform/base/ini_file.h"
#include "platform/xml/xml_util.h"

namespace RUVeEventoNFe {

using namespace RUVeNFeConversao;
using talvex::dfe::lerDataHoraBR;

namespace {

using E = TRUVeTipoEvento;

// Three-digit families stop at the last number they can name.
constexpr int kMaximoSecoes = 999;

// Shorter numbers are padded with zeros on the left, so ("EVENTO", 7) gives EVENTO007 and
// ("autXML", 3, 2) gives autXML03. Every numbered section name is built here, and a text that
// numbers its sections with another width is not found.
QString secao(const QString& prefixo, int n, int largura = 3) {
    return prefixo + QString::number(n).rightJustified(largura, QLatin1Char('0'));
}

// End-of-list test for lists that are ended by an amount instead of an item number. "0,00" has a
// digit and keeps the item, while an absent value or one of letters alone ends the list. It does
// not prove the text is a number: "12x" passes here and is left for decimalEm to refuse.
bool temDigito(const QString& s) {
    for (const QChar c : s)
        if (c.isDigit())
            return true;
    return false;
}

// Reads one section of the INI text into a TDetEvento. Plain keys come from the section given at
// construction; list items come from sections named by prefix and number, which carry no event
// number. It holds no state of its own besides the section name, so a second reader can be opened
// on another section at no cost.
class LeitorEventoIni {
public:
    LeitorEventoIni(TMemIniFile& ini, const QString& sec) : ini(ini), sec(sec) {}

    QString texto(const QString& chave, const QString& padrao = QString()) const {
        return ini.ReadString(sec, chave, padrao);
    }
    int inteiro(const QString& chave, int padrao) const { return ini.ReadInteger(sec, chave, padrao); }
    // A date-time keeps the offset it was given; a text that is no date-time raises as the frame's text
    // reader words it.
    QDateTime dataHora(const QString& chave) const {
        const QString t = texto(chave);
        // The result is dropped: the call is there for the exception it raises on a text it does
        // not accept. The value returned comes from the next call, which is also told the section
        // and key.
        lerDataHoraBR(t);
        return talvex::dfe::ini::dataHoraOuRecusar(t, {sec, chave});
    }
    // Either separator, thousands grouped or not; an absent or empty value is zero, any other text must be a
    // number.
    double decimalEm(const QString& s, const QString& chave) const {
        // The section is a parameter because list items and their groups live outside the reader's
        // own section. The blank test trims first, so a value of spaces counts as zero and is not
        // refused as a bad number.
        const QString t = ini.ReadString(s, chave, QString());
        return t.trimmed().isEmpty() ? 0 : talvex::dfe::ini::decimalOuRecusar(t, {s, chave});
    }
    double decimal(const QString& chave) const { return decimalEm(sec, chave); }
    // The default is a code in text form, put through the same conversion as a value from the
    // file. It is a parameter because the credit transfer events of a succession start from "8"
    // instead of "1".
    TDFeTipoAutor tpAutor(const char* padrao = "1") const {
        bool ok = false;
        return StrToTipoAutor(ok, texto(QStringLiteral("tpAutor"), QLatin1String(padrao)));
    }

    // Stands in for both lerComuns and lerDoTipo, so an EPEC gets none of the common keys:
    // xCondUso, for one, stays empty here, while lerComuns stores the standard text when the key
    // is absent.
    void lerEPEC(TDetEvento& d) const {
        bool ok = false;
        d.tpAutor = tpAutor();
        d.dhEmi = dataHora(QStringLiteral("dhEmi"));
        d.tpNF = RUVeDFeConversao::StrToTpNF(ok, texto(QStringLiteral("tpNF"), QStringLiteral("1")));
        d.IE = texto(QStringLiteral("IE"));
        // This section has no number, so all the EPEC events of one text receive the same
        // recipient.
        const QString dest = QStringLiteral("DEST");
        d.dest.UF = ini.ReadString(dest, QStringLiteral("DestUF"), QString());
        d.dest.CNPJCPF = ini.ReadString(dest, QStringLiteral("DestCNPJCPF"), QString());
        d.dest.IE = ini.ReadString(dest, QStringLiteral("DestIE"), QString());
        d.vNF = Currency(decimal(QStringLiteral("vNF")));
        d.vICMS = Currency(decimal(QStringLiteral("vICMS")));
        d.vST = Currency(decimal(QStringLiteral("vST")));
    }

    void lerComuns(TDetEvento& d) const {
        d.xCorrecao = texto(QStringLiteral("xCorrecao"));
        // Goes through the setter so that an absent key stores the standard conditions. That
        // happens for every type read through lerComuns, not just for correction letters.
        d.SetxCondUso(texto(QStringLiteral("xCondUso")));
        d.nProt = texto(QStringLiteral("nProt"));
        d.xJust = texto(QStringLiteral("xJust"));
        d.chNFeRef = texto(QStringLiteral("chNFeRef"));
        d.nProtEvento = texto(QStringLiteral("nProtEvento"));
    }

    void lerDoTipo(E tipo, TDetEvento& d) const;

private:
    // Items of a tax-reform list: nItem ends the list; vIBS and vCBS, then the stock group of the same
    // number through `estoque`.
    template <class Lista, class Estoque>
    void lerItens(const QString& prefixo, Lista& lista, Estoque estoque) const {
        // Numbering must start at 001 and have no gap: with gConsumo001 and gConsumo003 present,
        // the loop stops at 002 and the third is never reached.
        for (int n = 1; n <= kMaximoSecoes; ++n) {
            const QString s = secao(prefixo, n);
            // Read as text first, because an integer read with default 0 could not tell an absent
            // key from nItem=0. An item numbered 0 is therefore kept.
            const QString nItem = ini.ReadString(s, QStringLiteral("nItem"), QString());
            if (nItem.isEmpty())
                break;
            auto* item = lista.New();
            item->nItem = ini.ReadInteger(s, QStringLiteral("nItem"), 0);
            item->vIBS = decimalEm(s, QStringLiteral("vIBS"));
            item->vCBS = decimalEm(s, QStringLiteral("vCBS"));
            // gConsumo002 is paired with gControleEstoque002. When that section is absent the
            // quantity becomes zero and the unit empty; the item itself stays. The number is
            // passed too, for a callback that needs a further section with the same number.
            estoque(*item, n, secao(QStringLiteral("gControleEstoque"), n));
        }
    }

    void lerItemPedido(TDetEvento& d) const;
    void lerAutXML(TDetEvento& d) const;
    void lerDetPag(TDetEvento& d) const;
    void lerCredPres(TDetEvento& d) const;
    void lerCredito(TDetEvento& d) const;

    // Borrowed, not owned: the TMemIniFile must outlive the reader. In LerFromIni it is a local
    // declared before the readers, so it does.
    TMemIniFile& ini;
    QString sec;
};

void LeitorEventoIni::lerItemPedido(TDetEvento& d) const {
    for (int n = 1; n <= kMaximoSecoes; ++n) {
        const QString s = secao(QStringLiteral("itemPedido"), n);
        const QString qtde = ini.ReadString(s, QStringLiteral("qtdeItem"), QString());
        // The quantity decides, not numItem: an item without numItem is kept with number 0, and
        // one without a quantity ends the list even if numItem is there.
        if (!temDigito(qtde))
            break;
        TitemPedidoCollectionItem* i = d.itemPedido.New();
        i->numItem = ini.ReadInteger(s, QStringLiteral("numItem"), 0);
        i->qtdeItem = Currency(decimalEm(s, QStringLiteral("qtdeItem")));
    }
}

void LeitorEventoIni::lerAutXML(TDetEvento& d) const {
    // These sections have two digits (autXML01 to autXML99), so the limit is 99 and not
    // kMaximoSecoes.
    for (int n = 1; n <= 99; ++n) {
        const QString cnpjcpf =
            ini.ReadString(secao(QStringLiteral("autXML"), n, 2), QStringLiteral("CNPJCPF"), {});
        if (cnpjcpf.isEmpty())
            break;
        // The test above looks at the text as given, not at what onlyDigits leaves of it, so any
        // CNPJCPF that is not empty adds an entry.
        d.autXML.New()->CNPJCPF = talvex::dfe::onlyDigits(cnpjcpf);
    }
}

void LeitorEventoIni::lerDetPag(TDetEvento& d) const {
    for (int n = 1; n <= kMaximoSecoes; ++n) {
        const QString s = secao(QStringLiteral("detPag"), n);
        const QString vPag = ini.ReadString(s, QStringLiteral("vPag"), QString());
        if (!temDigito(vPag))
            break;
        // A second reader on the payment's own section lets texto, decimal and dataHora be used as
        // they are, and makes a refused value name detPagNNN instead of the event's section.
        LeitorEventoIni pag(ini, s);
        bool ok = false;
        TdetPagCollectionItem* p = d.detPag.New();
        p->indPag = StrToIndicadorPagamento(ok, pag.texto(QStringLiteral("indPag")));
        p->tPag = StrToFormaPagamento(ok, pag.texto(QStringLiteral("tPag"), QStringLiteral("01")));
        p->xPag = pag.texto(QStringLiteral("xPag"));
        p->vPag = Currency(pag.decimal(QStringLiteral("vPag")));
        // Parsed as a date-time, then cut to its date. The date is the one in the offset given:
        // 2024-05-10T23:30:00-03:00 stays 10 May.
        p->dPag = pag.dataHora(QStringLiteral("dPag")).date();
        p->CNPJPag = pag.texto(QStringLiteral("CNPJPag"));
        p->UFPag = pag.texto(QStringLiteral("UFPag"));
        p->CNPJIF = pag.texto(QStringLiteral("CNPJIF"));
        p->tBand = StrToBandeiraCartao(ok, pag.texto(QStringLiteral("tBand")));
        p->cAut = pag.texto(QStringLiteral("cAut"));
        p->CNPJReceb = pag.texto(QStringLiteral("CNPJReceb"));
        p->UFReceb = pag.texto(QStringLiteral("UFReceb"));
    }
}

void LeitorEventoIni::lerCredPres(TDetEvento& d) const {
    const auto lerGrupo = [&](const QString& s, TgIBSgCBS& g) {
        // Either group may be missing. Leaving early keeps the defaults (cpNenhum and zeros) and
        // avoids converting an empty code.
        if (!ini.SectionExists(s))
            return;
        QString codigo = ini.ReadString(s, QStringLiteral("cCredPres"), QString()).trimmed();
        // The code has two digits; "1" is the code "01".
        if (codigo.size() == 1 && codigo[0].isDigit())
            codigo.prepend(QLatin1Char('0'));
        g.cCredPres = StrTocCredPres(codigo);
        g.pCredPres = decimalEm(s, QStringLiteral("pCredPres"));
        g.vCredPres = decimalEm(s, QStringLiteral("vCredPres"));
    };
    for (int n = 1; n <= kMaximoSecoes; ++n) {
        const QString s = secao(QStringLiteral("gCredPres"), n);
        if (ini.ReadString(s, QStringLiteral("nItem"), QString()).isEmpty())
            break;
        TgCredPresCollectionItem* i = d.gCredPres.New();
        i->nItem = ini.ReadInteger(s, QStringLiteral("nItem"), 0);
        i->vBC = decimalEm(s, QStringLiteral("vBC"));
        // Both groups are found by the item's place in the list, not by its nItem: the item in
        // gCredPres002 takes gIBS002 and gCBS002, whatever NF-e item it names.
        lerGrupo(secao(QStringLiteral("gIBS"), n), i->gIBS);
        lerGrupo(secao(QStringLiteral("gCBS"), n), i->gCBS);
    }
}

// Has its own loop because these items have vCredIBS and vCredCBS in place of vIBS and vCBS, and
// no stock group, so lerItens cannot fill them.
void LeitorEventoIni::lerCredito(TDetEvento& d) const {
    for (int n = 1; n <= kMaximoSecoes; ++n) {
        const QString s = secao(QStringLiteral("gCredito"), n);
        if (ini.ReadString(s, QStringLiteral("nItem"), QString()).isEmpty())
            break;
        TgCreditoCollectionItem* i = d.gCredito.New();
        i->nItem = ini.ReadInteger(s, QStringLiteral("nItem"), 0);
        i->vCredIBS = decimalEm(s, QStringLiteral("vCredIBS"));
        i->vCredCBS = decimalEm(s, QStringLiteral("vCredCBS"));
    }
}

// Fills what the type needs beyond lerComuns, which runs before it. The type also decides which
// list a section feeds, so a new event type needs a case here before its own keys are read.
void LeitorEventoIni::lerDoTipo(E tipo, TDetEvento& d) const {
    bool ok = false;
    // Reads the quantity and unit keys of a stock group into the given members.
    const auto estoque = [this](auto qtde, auto unid, const char* chaveQ, const char* chaveU) {
        // Returns the callback lerItens expects. The member pointers and key names are captured by
        // value, since the outer call has ended by the time the callback runs; the generic item
        // parameter lets one helper serve item types that share no base.
        return [this, qtde, unid, chaveQ, chaveU](auto& item, int, const QString& s) {
            item.gControleEstoque.*qtde = decimalEm(s, QLatin1String(chaveQ));
            item.gControleEstoque.*unid = ini.ReadString(s, QLatin1String(chaveU), QString());
        };
    };
    switch (tipo) {
    case E::tePedProrrog1:
    case E::tePedProrrog2:
        lerItemPedido(d);
        break;
    case E::teCanPedProrrog1:
    case E::teCanPedProrrog2:
        d.idPedidoCancelado = texto(QStringLiteral("idPedidoCancelado"));
        break;
    case E::teComprEntregaNFe:
        d.tpAutor = tpAutor();
        d.dhEntrega = dataHora(QStringLiteral("dhEntrega"));
        d.nDoc = texto(QStringLiteral("nDoc"));
        d.xNome = texto(QStringLiteral("xNome"));
        d.latGPS = decimal(QStringLiteral("latGPS"));
        d.longGPS = decimal(QStringLiteral("longGPS"));
        d.hashComprovante = texto(QStringLiteral("hashComprovante"));
        d.dhHashComprovante = dataHora(QStringLiteral("dhHashComprovante"));
        break;
    case E::teCancComprEntregaNFe:
        d.tpAutor = tpAutor();
        d.nProtEvento = texto(QStringLiteral("nProtEvento"));
        break;
    case E::teAtorInteressadoNFe:
        d.tpAutor = tpAutor();
        d.tpAutorizacao = StrToAutorizacao(ok, texto(QStringLiteral("tpAutorizacao")));
        lerAutXML(d);
        break;
    case E::teInsucessoEntregaNFe:
        // LerFromIni has already read this key with default 0. Reading it again changes only the
        // absent case, from 0 to 92.
        d.cOrgaoAutor = inteiro(QStringLiteral("cOrgaoAutor"), 92);
        d.dhTentativaEntrega = dataHora(QStringLiteral("dhTentativaEntrega"));
        d.nTentativa = inteiro(QStringLiteral("nTentativa"), 1);
        d.tpMotivo = StrTotpMotivo(ok, texto(QStringLiteral("tpMotivo"), QStringLiteral("1")));
        d.xJustMotivo = texto(QStringLiteral("xJustMotivo"));
        d.latGPS = decimal(QStringLiteral("latGPS"));
        d.longGPS = decimal(QStringLiteral("longGPS"));
        d.hashTentativaEntrega = texto(QStringLiteral("hashTentativaEntrega"));
        d.dhHashTentativaEntrega = dataHora(QStringLiteral("dhHashTentativaEntrega"));
        d.UF = texto(QStringLiteral("UF"));
        break;
    case E::teCancInsucessoEntregaNFe:
        d.cOrgaoAutor = inteiro(QStringLiteral("cOrgaoAutor"), 92);
        d.nProtEvento = texto(QStringLiteral("nProtEvento"));
        break;
    case E::teConcFinanceira:
        lerDetPag(d);
        break;
    case E::teCancConcFinanceira:
        d.nProtEvento = texto(QStringLiteral("nProtEvento"));
        break;
    case E::teCancGenerico:
        d.tpEventoAut = texto(QStringLiteral("tpEventoAut"));
        break;
    case E::tePagIntegLibCredPresAdq:
        d.tpAutor = tpAutor();
        break;
    case E::teImporALCZFM:
        d.tpAutor = tpAutor();
        // The sections are called gConsumo here as well as for teDestItemConsPessoal, but they
        // fill gConsumoZFM and take other stock keys (qtde, unidade).
        lerItens(QStringLiteral("gConsumo"), d.gConsumoZFM,
                 estoque(&TgControleEstoqueZFM::qtde, &TgControleEstoqueZFM::unidade, "qtde", "unidade"));
        break;
    case E::tePerecPerdaRouboFurtoTranspContratFornec:
        d.tpAutor = tpAutor();
        lerItens(QStringLiteral("gPerecimento"), d.gPerecimentoForn,
                 [this](TgPerecimentoFornCollectionItem& item, int, const QString& s) {
                     auto& g = item.gControleEstoque;
                     g.qPerecimento = decimalEm(s, QStringLiteral("qPerecimento"));
                     g.uPerecimento = ini.ReadString(s, QStringLiteral("uPerecimento"), QString());
                     // The stock group of this event has a vIBS and vCBS of its own, read from
                     // gControleEstoqueNNN. They are separate from the item's pair, which lerItens
                     // took from gPerecimentoNNN, and are why the shared helper is not used.
                     g.vIBS = decimalEm(s, QStringLiteral("vIBS"));
                     g.vCBS = decimalEm(s, QStringLiteral("vCBS"));
                 });
        break;
    case E::teFornecNaoRealizPagAntec:
        d.tpAutor = tpAutor();
        lerItens(QStringLiteral("gItemNaoFornecido"), d.gItemNaoFornecido,
                 estoque(&TgControleEstoqueItemNaoFornecido::qNaoFornecida,
                         &TgControleEstoqueItemNaoFornecido::uNaoFornecida, "qNaoFornecida",
                         "uNaoFornecida"));
        break;
    case E::teSolicApropCredPres:
        d.tpAutor = tpAutor();
        lerCredPres(d);
        break;
    case E::teDestItemConsPessoal:
        d.tpAutor = tpAutor();
        lerItens(QStringLiteral("gConsumo"), d.gConsumo,
                 [this](TgConsumoCollectionItem& item, int n, const QString& s) {
                     item.gControleEstoque.qConsumo = decimalEm(s, QStringLiteral("qConsumo"));
                     item.gControleEstoque.uConsumo =
                         ini.ReadString(s, QStringLiteral("uConsumo"), QString());
                     // The referenced document has its own section with the item's number. Its
                     // nItem is a different value from the nItem of gConsumoNNN.
                     const QString ref = secao(QStringLiteral("DFeReferenciado"), n);
                     item.DFeReferenciado.nItem = ini.ReadInteger(ref, QStringLiteral("nItem"), 0);
                     item.DFeReferenciado.chaveAcesso =
                         ini.ReadString(ref, QStringLiteral("chaveAcesso"), {});
                 });
        break;
    case E::tePerecPerdaRouboFurtoTranspContratAqu:
        d.tpAutor = tpAutor();
        lerItens(QStringLiteral("gPerecimento"), d.gPerecimento,
                 estoque(&TgControleEstoquePerecimento::qPerecimento,
                         &TgControleEstoquePerecimento::uPerecimento, "qPerecimento", "uPerecimento"));
        break;
    case E::teAceiteDebitoApuracaoNotaCredito:
        d.tpAutor = tpAutor();
        d.indAceitacao = StrToIndAceitacao(texto(QStringLiteral("indAceitacao"), QStringLiteral("0")));
        break;
    case E::teImobilizacaoItem:
        d.tpAutor = tpAutor();
        lerItens(QStringLiteral("gImobilizacao"), d.gImobilizacao,
                 estoque(&TgControleEstoqueImobilizacao::qImobilizado,
                         &TgControleEstoqueImobilizacao::uImobilizado, "qImobilizado", "uImobilizado"));
        break;
    case E::teSolicApropCredCombustivel:
        d.tpAutor = tpAutor();
        lerItens(QStringLiteral("gConsumoComb"), d.gConsumoComb,
                 estoque(&TgControleEstoqueComb::qComb, &TgControleEstoqueComb::uComb, "qComb", "uComb"));
        break;
    case E::teSolicApropCredBensServicos:
        d.tpAutor = tpAutor();
        lerCredito(d);
        break;
    case E::teManifPedTransfCredIBSSucessao:
    case E::teManifPedTransfCredCBSSucessao:
        d.tpAutor = tpAutor("8");
        d.indAceitacao = StrToIndAceitacao(texto(QStringLiteral("indAceitacao")));
        break;
    case E::teAtualizacaoDataPrevisaoEntrega:
        d.tpAutor = tpAutor();
        d.dPrevEntrega = dataHora(QStringLiteral("dPrevEntrega")).date();
        break;
    // Types without further fields end here, among them the correction letter, whose xCorrecao and
    // xCondUso came from lerComuns.
    default:
        break;
    }
}

} // namespace

bool TEventoNFe::LerFromIni(const QString& AIniString, bool ASomenteCCe) {
    TMemIniFile ini;
    ini.SetStrings(talvex::dfe::carregarLinhasIni(AIniString));

    // Cleared only after the text has been loaded, so an exception raised while loading leaves the
    // previous events in place.
    Evento.Clear();
    // The batch number in EVENTO wins over the one in CCE, and "0" serves when neither section has
    // it.
    const QString lote =
        ini.ReadString(QStringLiteral("EVENTO"), QStringLiteral("idLote"),
                       ini.ReadString(QStringLiteral("CCE"), QStringLiteral("idLote"), QStringLiteral("0")));
    bool ok = false;
    // Text that is not a whole number, or does not fit 64 bits, gives batch 0 and raises nothing,
    // unlike a bad amount or date.
    idLote = lote.trimmed().toLongLong(&ok);
    if (!ok)
        idLote = 0;

    for (int n = 1; n <= kMaximoSecoes; ++n) {
        const QString sec = secao(QStringLiteral("EVENTO"), n);
        const LeitorEventoIni leitor(ini, sec);
        // The access key marks the end of the batch: the first section without one stops the loop,
        // even if later sections are filled.
        const QString chNFe = leitor.texto(QStringLiteral("chNFe"));
        if (chNFe.isEmpty())
            break;
        // The event joins the list before its fields are read, so when a value is refused the
        // half-filled event remains as the last entry. A caller that catches the exception must
        // not take the list as complete.
        TInfEvento& ev = Evento.New()->InfEvento;
        ev.chNFe = chNFe;
        // 0 is stored for an absent key, and cOrgao() then derives the code from the access key:
        // one that starts with 35 gives 35.
        ev.SetcOrgao(leitor.inteiro(QStringLiteral("cOrgao"), 0));
        ev.CNPJ = leitor.texto(QStringLiteral("CNPJ"));
        ev.dhEvento = leitor.dataHora(QStringLiteral("dhEvento"));
        // Must be set before the detail is read, because the choice of reader and the switch in
        // lerDoTipo both depend on it. With ASomenteCCe the tpEvento key is not even looked at.
        ev.tpEvento = ASomenteCCe ? E::teCCe : StrToTpEventoNFe(ok, leitor.texto(QStringLiteral("tpEvento")));
        ev.nSeqEvento = leitor.inteiro(QStringLiteral("nSeqEvento"), 1);
        ev.versaoEvento = leitor.texto(QStringLiteral("versaoEvento"), QStringLiteral("1.00"));

        TDetEvento& d = ev.detEvento;
        d.cOrgaoAutor = leitor.inteiro(QStringLiteral("cOrgaoAutor"), 0);
        d.verAplic = leitor.texto(QStringLiteral("verAplic"), QStringLiteral("1.0"));
        if (ev.tpEvento == E::teEPECNFe) {
            leitor.lerEPEC(d);
        } else {
            leitor.lerComuns(d);
            leitor.lerDoTipo(ev.tpEvento, d);
        }
    }
    return true;
}

} // namespace RUVeEventoNFe
