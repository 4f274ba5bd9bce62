// The INI form of the MDF-e event requests: sections EVENTO001, EVENTO002, ... with the keys of every event
// type, and the documents, trips and payments of the event in their own sections. The keys are described once
// in the tables below.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/entrada_texto.h"
#include "fiscal/dfe/evento_ini.h"
#include "fiscal/mdfe/conversao_mdfe.h"
#include "fiscal/mdfe/evento_mdfe.h"
#include "fiscal/mdfe/mdfe_ini_campos.h"
#include "platform/base/ini_file.h"

namespace RUVeEventoMDFe {

namespace {

namespace ini = talvex::mdfe::ini;
using ini::Campos;

using talvex::dfe::evento::numero;

// "1" yes, "0" no, and any other text yes, as the older forms wrote the flags.
TIndicador indicador(bool&, const QString& s) {
    // The flag parameter is left unnamed and untouched, so this reader cannot report a bad text:
    // "N" and an empty text both come back as tiSim.
    return s == QLatin1String("0") ? TIndicador::tiNao : TIndicador::tiSim;
}
// Whatever is not tiSim is written as "0", so a flag read from a text such as "S" goes back out as
// "1".
QString indicadorTexto(TIndicador t) {
    return t == TIndicador::tiSim ? QStringLiteral("1") : QStringLiteral("0");
}
// The outcome of StrToTpEventoMDFe stays in ok for the caller, while a refused code becomes
// teNaoMapeado in place of whatever the converter returned.
TRUVeTipoEvento tipoEvento(bool& ok, const QString& s) {
    const TRUVeTipoEvento t = RUVeMDFeConversao::StrToTpEventoMDFe(ok, s);
    return ok ? t : TRUVeTipoEvento::teNaoMapeado;
}

// cOrgao is absent here because it is set through setCOrgao and not through a member pointer; ler
// reads it on its own after this table.
const Campos<TInfEvento>& camposEvento() {
    // As in the other tables, the function-local static is built at the first call and the same
    // object is handed out afterwards, so the reference stays valid between calls.
    static const Campos<TInfEvento> c = {
        ini::texto("chMDFe", &TInfEvento::chMDFe),
        ini::texto("CNPJCPF", &TInfEvento::CNPJCPF),
        ini::data<TInfEvento>("dhEvento", &TInfEvento::dhEvento),
        ini::codigo<TInfEvento, TRUVeTipoEvento>("tpEvento", &TInfEvento::tpEvento,
                                                 &RUVeDFeConversao::TpEventoToStr, &tipoEvento),
        ini::inteiro<TInfEvento>("nSeqEvento", &TInfEvento::nSeqEvento, "1"),
    };
    return c;
}

// ler applies this table to the same section as camposEvento, so one key name must not stand in
// both tables with different meanings.
const Campos<TDetEvento>& camposDetalhe() {
    static const Campos<TDetEvento> c = {
        ini::texto("xJust", &TDetEvento::xJust),
        ini::texto("nProt", &TDetEvento::nProt),
        ini::data("dtEnc", &TDetEvento::dtEnc),
        ini::inteiro("cUF", &TDetEvento::cUF),
        ini::inteiro("cMun", &TDetEvento::cMun),
        ini::texto("xNome", &TDetEvento::xNome),
        ini::texto("CPF", &TDetEvento::CPF),
        ini::codigo("indEncPorTerceiro", &TDetEvento::indEncPorTerceiro, &indicadorTexto, &indicador, "0"),
        ini::inteiro("cMunCarrega", &TDetEvento::cMunCarrega),
        ini::texto("xMunCarrega", &TDetEvento::xMunCarrega),
    };
    return c;
}

// subSecoes hands chNFe to secoes as well, to walk the infDoc sections, so renaming the key here
// means renaming it there.
const Campos<TInfDocCollectionItem>& camposDoc() {
    static const Campos<TInfDocCollectionItem> c = {
        ini::texto("chNFe", &TInfDocCollectionItem::chNFe),
        ini::inteiro("cMunDescarga", &TInfDocCollectionItem::cMunDescarga),
        ini::texto("xMunDescarga", &TInfDocCollectionItem::xMunDescarga),
    };
    return c;
}

const Campos<TInfViagens>& camposViagens() {
    static const Campos<TInfViagens> c = {
        ini::inteiro("qtdViagens", &TInfViagens::qtdViagens),
        ini::inteiro("nroViagem", &TInfViagens::nroViagem),
    };
    return c;
}

using RUVeMDFe::TinfPagCollectionItem;
// CNPJCPF is left out because it is wanted only when idEstrangeiro is empty; subSecoes fills it in
// once this table has been read.
const Campos<TinfPagCollectionItem>& camposPag() {
    using namespace RUVeMDFeConversao;
    static const Campos<TinfPagCollectionItem> c = {
        ini::texto("xNome", &TinfPagCollectionItem::xNome),
        ini::texto("idEstrangeiro", &TinfPagCollectionItem::idEstrangeiro),
        ini::decimal("vContrato", &TinfPagCollectionItem::vContrato),
        ini::codigo("indPag", &TinfPagCollectionItem::indPag, &TIndPagToStr, &StrToTIndPag, "0"),
        ini::decimal("vAdiant", &TinfPagCollectionItem::vAdiant),
        ini::codigo("indAntecipaAdiant", &TinfPagCollectionItem::indAntecipaAdiant, &indicadorTexto,
                    &indicador, "0"),
        ini::codigo("tpAntecip", &TinfPagCollectionItem::tpAntecip, &tpAntecipToStr, &StrTotpAntecip),
    };
    return c;
}

using RUVeMDFe::TCompCollectionItem;
const Campos<TCompCollectionItem>& camposComp() {
    using namespace RUVeMDFeConversao;
    static const Campos<TCompCollectionItem> c = {
        ini::codigo("tpComp", &TCompCollectionItem::tpComp, &TCompToStr, &StrToTComp, "01"),
        ini::decimal("vComp", &TCompCollectionItem::vComp),
        ini::texto("xComp", &TCompCollectionItem::xComp),
    };
    return c;
}

using RUVeMDFe::TInfPrazoCollectionItem;
const Campos<TInfPrazoCollectionItem>& camposPrazo() {
    static const Campos<TInfPrazoCollectionItem> c = {
        ini::inteiro("nParcela", &TInfPrazoCollectionItem::nParcela, "1"),
        ini::data("dVenc", &TInfPrazoCollectionItem::dVenc),
        ini::decimal("vParcela", &TInfPrazoCollectionItem::vParcela),
    };
    return c;
}

// ler rebuilds the event list, and the inherited secoes runs a lambda over the numbered sections.
// Payments are walked by hand in subSecoes, since either of two keys can keep a payment going and
// its subsections carry the payment's number in their names.
class Leitor : public talvex::dfe::evento::LeitorIni<TEventoMDFe> {
public:
    using LeitorIni::LeitorIni;

    void ler() {
        FEvento.Evento.Clear();
        int lote = 0;
        // When lerInteiro refuses the text, FEvento.idLote keeps its earlier value, although the
        // event list has already been cleared.
        if (ini::lerInteiro(valor(QStringLiteral("EVENTO"), "idLote"), lote))
            FEvento.idLote = lote;
        secoes(QStringLiteral("EVENTO"), 3, "chMDFe", [&](const QString& sec, int n) {
            TInfEventoCollectionItem* item = FEvento.Evento.New();
            TInfEvento& inf = item->InfEvento;
            ini::lerCampos(FIni, sec, inf, camposEvento());
            int orgao = 0;
            // A missing cOrgao is given the default "0", while a text that lerInteiro refuses
            // leaves the new item's own value in place.
            if (ini::lerInteiro(valor(sec, "cOrgao", QStringLiteral("0")), orgao))
                inf.setCOrgao(orgao);
            ini::lerCampos(FIni, sec, inf.detEvento, camposDetalhe());
            // The documents, trips and payments sections name no event: they belong to the first one, so
            // that two events of one text never declare the same payment twice.
            if (n == 1)
                subSecoes(inf.detEvento);
        });
    }

private:
    QString valor(const QString& sec, const char* chave, const QString& padrao = QString()) {
        return ini::lerValor(FIni, sec, QString::fromLatin1(chave), padrao);
    }
    bool existe(const QString& sec) { return FIni.SectionExists(sec); }
    // Three cases answer true: the key is missing, its value is empty, or it holds exactly FIM. A
    // section with chMDFe=FIM therefore counts as the end even though it exists.
    bool fim(const QString& sec, const char* chave) override {
        if (!FIni.ValueExists(sec, QString::fromLatin1(chave)))
            return true;
        const QString v = valor(sec, chave);
        return v.isEmpty() || v == QLatin1String("FIM");
    }

    void subSecoes(TDetEvento& det) {
        det.infDoc.Clear();
        secoes(QStringLiteral("infDoc"), 4, "chNFe",
               [&](const QString& sec, int) { ini::lerCampos(FIni, sec, *det.infDoc.New(), camposDoc()); });
        if (existe(QStringLiteral("infViagens")))
            ini::lerCampos(FIni, QStringLiteral("infViagens"), det.infViagens, camposViagens());
        // Payments hang on infPag001: without it an infPag002 in the text is not looked at and
        // det.infPag is left alone.
        if (!existe(QStringLiteral("infPag001")))
            return;
        det.infPag.Clear();
        for (int r = 1; r <= 999; ++r) {
            const QString sec = QStringLiteral("infPag") + numero(r, 3);
            // CNPJCPF is asked first, idEstrangeiro is its default, and FIM is the default of
            // both. If infPag002 has neither key, the loop stops at r = 2 and a filled infPag003
            // is not read.
            const QString decide = valor(sec, "CNPJCPF", valor(sec, "idEstrangeiro", QStringLiteral("FIM")));
            if (decide == QLatin1String("FIM"))
                break;
            TinfPagCollectionItem* p = det.infPag.New();
            ini::lerCampos(FIni, sec, *p, camposPag());
            // This needs the idEstrangeiro that the table has just loaded. When a section gives
            // both keys, the foreign id wins and CNPJCPF is not read.
            if (p->idEstrangeiro.isEmpty())
                p->CNPJCPF = valor(sec, "CNPJCPF");
            const QString rr = numero(r, 3);
            for (int k = 1; k <= 999; ++k) {
                // The name carries the payment and then the item, three digits each: the third
                // component of the second payment is Comp002003.
                const QString s = QStringLiteral("Comp") + rr + numero(k, 3);
                // The first section without vComp, or with FIM in it, closes the list, so the
                // numbering has to run from 001 without gaps.
                if (!FIni.ValueExists(s, QStringLiteral("vComp")) ||
                    valor(s, "vComp") == QLatin1String("FIM"))
                    break;
                ini::lerCampos(FIni, s, *p->Comp.New(), camposComp());
            }
            // indPag must already be loaded by camposPag. For a payment that is not ipPrazo the
            // infPrazo sections are ignored, even when the text has them.
            if (p->indPag == RUVeMDFeConversao::TIndPag::ipPrazo)
                for (int k = 1; k <= 999; ++k) {
                    const QString s = QStringLiteral("infPrazo") + rr + numero(k, 3);
                    if (!FIni.ValueExists(s, QStringLiteral("vParcela")) ||
                        valor(s, "vParcela") == QLatin1String("FIM"))
                        break;
                    ini::lerCampos(FIni, s, *p->infPrazo.New(), camposPrazo());
                }
            const QString banco = QStringLiteral("infBanc") + rr;
            if (existe(banco)) {
                p->infBanc.PIX = valor(banco, "PIX");
                // The bank data is a choice in order of preference: PIX, then CNPJIPEF, then bank
                // and branch. An infBanc001 with both PIX and codBanco keeps the PIX alone.
                if (p->infBanc.PIX.isEmpty())
                    p->infBanc.CNPJIPEF = valor(banco, "CNPJIPEF");
                if (p->infBanc.PIX.isEmpty() && p->infBanc.CNPJIPEF.isEmpty()) {
                    p->infBanc.codBanco = valor(banco, "codBanco");
                    p->infBanc.codAgencia = valor(banco, "codAgencia");
                }
            }
        }
    }
};

} // namespace

// The text is read into this very object, and ler empties Evento first, so events added earlier
// are replaced and not merged.
bool TEventoMDFe::LerFromIni(const QString& AIniString) {
    return talvex::dfe::evento::lerIni<Leitor>(AIniString, *this);
}

} // namespace RUVeEventoMDFe
