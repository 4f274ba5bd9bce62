// The identification of the INI form: section Identificacao (or ide) with the government purchase, the
// advance payments gPagAntecipado01.., and the referenced documents NFRef001...

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_ide.h"
#include "fiscal/nfe/nfe_ini.h"
#include "fiscal/nfe/nfe_ini_grupos.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::ini {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;
using namespace RUVeNFeConversao;

TabelasDoArquivo listaIde;

const TabelaDeChaves<TIde> camposIde(listaIde, "ide", [] {
    return Chaves<TIde>{
        inteiro(f::ide::cUF, &TIde::cUF).lida(Le::Nunca), // taken from the issuer's section
        inteiro(f::ide::cNF, &TIde::cNF).antigas({"Codigo"}),
        texto(f::ide::natOp, &TIde::natOp).antigas({"NaturezaOperacao"}),
        codigo(f::ide::indPag, &TIde::indPag, &indPagToStr, &StrToindPag, "0").antigas({"FormaPag"}),
        inteiro(f::ide::mod, &TIde::modelo, "65").antigas({"Modelo"}).escritaComo("Modelo"),
        inteiro(f::ide::serie, &TIde::serie, "1").grafada("Serie"),
        inteiro(f::ide::nNF, &TIde::nNF).antigas({"Numero"}),
        dataHora(f::ide::dhEmi, &TIde::dEmi).antigas({"dEmi", "Emissao"}),
        dataHora(f::ide::dhSaiEnt, &TIde::dSaiEnt).antigas({"dSaiEnt", "Saida"}),
        data(f::ide::dPrevEntrega, &TIde::dPrevEntrega),
        codigo(f::ide::tpNF, &TIde::tpNF, &L::TpNFToStr, &L::StrToTpNF, "1").antigas({"Tipo"}),
        codigo(f::ide::idDest, &TIde::idDest, &DestinoOperacaoToStr, &StrToDestinoOperacao, "1"),
        inteiro(f::ide::cMunFG, &TIde::cMunFG),
        codigo(f::ide::tpAmb, &TIde::tpAmb, &L::TpAmbToStr, &L::StrToTpAmb).doLeitor(),
        codigo(f::ide::tpImp, &TIde::tpImp, &L::TpImpToStr, &L::StrToTpImp, "1"),
        codigo(f::ide::tpEmis, &TIde::tpEmis, &L::TpEmisToStr, &L::StrToTpEmis)
            .doLeitor()
            .escritaComo("tpemis"),
        // "0" is no purpose: it reads as the converter's first one, a normal document.
        codigo(f::ide::finNFe, &TIde::finNFe, &FinalidadeNFeToStr, &StrToFinalidadeNFe, "0")
            .antigas({"Finalidade"}),
        codigo(f::ide::indFinal, &TIde::indFinal, &ConsumidorFinalToStr, &StrToConsumidorFinal, "0"),
        codigo(f::ide::indPres, &TIde::indPres, &PresencaCompradorToStr, &StrToPresencaComprador, "0"),
        codigo(f::ide::indIntermed, &TIde::indIntermed, &IndIntermedToStr, &StrToIndIntermed),
        codigo(f::ide::procEmi, &TIde::procEmi, &L::ProcEmiToStr, &L::StrToProcEmi, "0"),
        texto(f::ide::verProc, &TIde::verProc, "RUVeNFe"), dataHoraFixa(f::ide::dhCont, &TIde::dhCont),
        texto(f::ide::xJust, &TIde::xJust), inteiro(f::ide::cMunFGIBS, &TIde::cMunFGIBS),
        codigo(f::ide::tpNFDebito, &TIde::tpNFDebito, &tpNFDebitoToStr, &StrTotpNFDebito),
        codigo(f::ide::tpNFCredito, &TIde::tpNFCredito, &tpNFCreditoToStr, &StrTotpNFCredito),
        hora(f::ide::hSaiEnt, &TIde::hSaiEnt), // layouts before 3.00; never written
    };
});

// Written into Identificacao when an ente governamental is named.
const TabelaDeChaves<TgCompraGov> camposCompraGov(listaIde, "gCompraGov", [] {
    return Chaves<TgCompraGov>{
        codigo(f::gCompraGov::tpEnteGov, &TgCompraGov::tpEnteGov, &tpEnteGovToStr, &StrTotpEnteGov),
        decimal(f::gCompraGov::pRedutor, &TgCompraGov::pRedutor),
        codigo(f::gCompraGov::tpOperGov, &TgCompraGov::tpOperGov, &tpOperGovToStr, &StrTotpOperGov),
    };
});

const TabelaDeChaves<TgPagAntecipadoCollectionItem> camposPagAntecipado(listaIde, "gPagAntecipado", [] {
    return Chaves<TgPagAntecipadoCollectionItem>{
        texto(f::gPagAntecipado::refNFe, &TgPagAntecipadoCollectionItem::refNFe, "FIM"),
    };
});

// The referenced documents, one table per kind.
const TabelaDeChaves<TNFrefCollectionItem> camposRefNFe(listaIde, "NFref", [] {
    return Chaves<TNFrefCollectionItem>{texto(f::ide::refNFe, &TNFrefCollectionItem::refNFe)};
});
const TabelaDeChaves<TNFrefCollectionItem> camposRefNFeSig(listaIde, "NFref", [] {
    return Chaves<TNFrefCollectionItem>{texto(f::ide::refNFeSig, &TNFrefCollectionItem::refNFeSig)};
});
const TabelaDeChaves<TNFrefCollectionItem> camposRefCTe(listaIde, "NFref", [] {
    return Chaves<TNFrefCollectionItem>{texto(f::ide::refCTe, &TNFrefCollectionItem::refCTe)};
});
const TabelaDeChaves<TRefNF> camposRefNF(listaIde, "refNF", [] {
    return Chaves<TRefNF>{
        inteiro(f::refNF::cUF, &TRefNF::cUF),
        texto(f::refNF::AAMM, &TRefNF::AAMM),
        texto(f::refNF::CNPJ, &TRefNF::CNPJ),
        inteiro(f::refNF::mod, &TRefNF::modelo).antigas({"Modelo"}).escritaComo("Modelo"),
        inteiro(f::refNF::serie, &TRefNF::serie).grafada("Serie"),
        inteiro(f::refNF::nNF, &TRefNF::nNF),
    };
});
const TabelaDeChaves<TRefNFP> camposRefNFP(listaIde, "refNFP", [] {
    return Chaves<TRefNFP>{
        inteiro(f::refNFP::cUF, &TRefNFP::cUF),
        texto(f::refNFP::AAMM, &TRefNFP::AAMM),
        texto(f::refNFP::CNPJ, &TRefNFP::CNPJCPF).antigas({"CPF", "CNPJCPF"}),
        texto(f::refNFP::IE, &TRefNFP::IE),
        texto(f::refNFP::mod, &TRefNFP::modelo).antigas({"Modelo"}).escritaComo("Modelo"),
        inteiro(f::refNFP::serie, &TRefNFP::serie).grafada("Serie"),
        inteiro(f::refNFP::nNF, &TRefNFP::nNF),
    };
});
const TabelaDeChaves<TRefECF> camposRefECF(listaIde, "refECF", [] {
    return Chaves<TRefECF>{
        codigo(f::refECF::mod, &TRefECF::modelo, &ECFModRefToStr, &StrToECFModRef).antigas({"ModECF"}),
        texto(f::refECF::nECF, &TRefECF::nECF),
        texto(f::refECF::nCOO, &TRefECF::nCOO),
    };
});

// The kinds a reference section can hold, and what the writer makes of an item.
enum class TipoRef { Nenhum, NFe, NFeSig, NF, NFP, CTe, ECF };

TipoRef tipoEscrito(const TNFrefCollectionItem& r) {
    if (!r.refNFe.trimmed().isEmpty())
        return TipoRef::NFe;
    if (!r.refNFeSig.trimmed().isEmpty())
        return TipoRef::NFeSig;
    if (!r.RefNF.CNPJ.trimmed().isEmpty())
        return TipoRef::NF;
    if (!r.RefNFP.CNPJCPF.trimmed().isEmpty())
        return TipoRef::NFP;
    if (!r.refCTe.trimmed().isEmpty())
        return TipoRef::CTe;
    if (!r.RefECF.nCOO.trimmed().isEmpty())
        return TipoRef::ECF;
    return TipoRef::Nenhum;
}

} // namespace

void lerIde(Leitura& l) {
    TIde& ide = l.nfe.Ide;
    const QString sec = secaoOu(l.ini, "Identificacao", "ide");
    lerChaves(l.ini, sec, ide, camposIde(), [&](const QString& chave) {
        return QString::number(chave == QLatin1String("tpAmb") ? l.leitor.Ambiente : l.leitor.tpEmis);
    });
    lerChaves(l.ini, sec, ide.gCompraGov, camposCompraGov());
    const Chave<TgPagAntecipadoCollectionItem>& ref = camposPagAntecipado().front();
    for (int n = 1; n <= maximoNumerado(2); ++n) {
        const QString s = numerada(QStringLiteral("gPagAntecipado"), n, 2);
        const QString v = textoLido(l.ini, s, ref, ref.padrao).value_or(QString());
        if (v.isEmpty() || v == QLatin1String("FIM"))
            break;
        lerChaves(l.ini, s, *ide.gPagAntecipado.New(), camposPagAntecipado());
    }
}

void gravarIde(Escrita& e) {
    const TIde& ide = e.nfe.Ide;
    const QString sec = QStringLiteral("Identificacao");
    e.gravar(sec, ide, camposIde());
    if (ide.gCompraGov.tpEnteGov != TtpEnteGov::tcgNenhum)
        e.gravar(sec, ide.gCompraGov, camposCompraGov());
    conferirLimite(ide.gPagAntecipado.Count(), "gPagAntecipado", 2);
    for (int i = 0; i < ide.gPagAntecipado.Count(); ++i)
        e.gravar(numerada(QStringLiteral("gPagAntecipado"), i + 1, 2), *ide.gPagAntecipado[i],
                 camposPagAntecipado());
}

void lerNFref(Leitura& l) {
    for (int n = 1; n <= maximoNumerado(3); ++n) {
        const QString s = numerada(QStringLiteral("NFref"), n, 3);
        const QString tipoDado = l.ini.valor(s, QStringLiteral("Tipo")).value_or(QStringLiteral("FIM"));
        QString tipo;
        if (!tipoDado.isEmpty() && tipoDado != QLatin1String("FIM")) {
            tipo = tipoDado.toUpper();
        } else {
            // Without a kind, the first key that holds a value tells it.
            static const std::pair<const char*, const char*> pistas[] = {
                {"refNFe", "NFE"}, {"refNFeSig", "NFE"}, {"refCTe", "CTE"},
                {"nECF", "ECF"},   {"IE", "NFP"},        {"CNPJ", "NF"}};
            for (const auto& [chave, t] : pistas) {
                if (!l.ini.valor(s, QLatin1String(chave)).value_or(QString()).isEmpty()) {
                    tipo = QLatin1String(t);
                    break;
                }
            }
            if (tipo.isEmpty())
                break;
        }
        TNFrefCollectionItem& r = *l.nfe.Ide.NFref.New();
        if (tipo == QLatin1String("NFE") || tipo == QLatin1String("SAT")) {
            lerChaves(l.ini, s, r, camposRefNFe());
            lerChaves(l.ini, s, r, camposRefNFeSig());
        } else if (tipo == QLatin1String("NF")) {
            lerChaves(l.ini, s, r.RefNF, camposRefNF());
        } else if (tipo == QLatin1String("NFP")) {
            lerChaves(l.ini, s, r.RefNFP, camposRefNFP());
        } else if (tipo == QLatin1String("CTE")) {
            lerChaves(l.ini, s, r, camposRefCTe());
        } else if (tipo == QLatin1String("ECF")) {
            lerChaves(l.ini, s, r.RefECF, camposRefECF());
        }
    }
}

void gravarNFref(Escrita& e) {
    const TNFrefCollection& refs = e.nfe.Ide.NFref;
    int comDados = 0;
    for (int i = 0; i < refs.Count(); ++i)
        comDados += tipoEscrito(*refs[i]) != TipoRef::Nenhum;
    conferirLimite(comDados, "NFref", 3);
    // A reference without data is left out and takes no number: the reader stops at the first gap.
    int n = 0;
    for (int i = 0; i < refs.Count(); ++i) {
        const TNFrefCollectionItem& r = *refs[i];
        const TipoRef t = tipoEscrito(r);
        if (t == TipoRef::Nenhum)
            continue;
        const QString s = numerada(QStringLiteral("NFRef"), ++n, 3);
        const QString tipo = QStringLiteral("Tipo");
        switch (t) {
        case TipoRef::NFe:
            e.gravar(s, tipo, QStringLiteral("NFe"));
            e.gravar(s, r, camposRefNFe());
            break;
        case TipoRef::NFeSig:
            e.gravar(s, tipo, QStringLiteral("NFe"));
            e.gravar(s, r, camposRefNFeSig());
            break;
        case TipoRef::NF:
            e.gravar(s, tipo, QStringLiteral("NF"));
            e.gravar(s, r.RefNF, camposRefNF());
            break;
        case TipoRef::NFP:
            e.gravar(s, tipo, QStringLiteral("NFP"));
            e.gravar(s, r.RefNFP, camposRefNFP());
            break;
        case TipoRef::CTe:
            e.gravar(s, tipo, QStringLiteral("CTe"));
            e.gravar(s, r, camposRefCTe());
            break;
        case TipoRef::ECF:
            e.gravar(s, tipo, QStringLiteral("ECF"));
            e.gravar(s, r.RefECF, camposRefECF());
            break;
        case TipoRef::Nenhum:
            break;
        }
    }
}

std::vector<TabelaDescrita> tabelasIde() {
    return listaIde.descritas();
}

} // namespace talvex::nfe::ini
