// The identification of the INI form: section Identificacao (or ide) with the government purchase, the
// advance payments gPagAntecipado01.., and the referenced documents NFRef001...

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_ide.h"
#include "fiscal/nfe/nfe_ini.h"
#include "fiscal/nfe/nfe_ini_grupos.h"
#include "fiscal/nfe/nfe_ini_ide_chaves.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::ini {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;
using namespace RUVeNFeConversao;

// The kinds a reference section can hold, and what the writer makes of an item.
enum class TipoRef { Nenhum, NFe, NFeSig, NF, NFP, CTe, ECF };

// Decides the one kind an item is written as, from the key field of each kind; a field of blanks
// counts as empty. The order of the tests is the precedence: an item with both refNFe and
// RefNF.CNPJ filled is written as NFe and its RefNF data is not. gravarNFref uses this both to
// count and to write, so the two passes agree on which items exist.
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

// Fills the identification from three sources: the keys of the main section, the government
// purchase held in that same section, and the numbered advance payments.
void lerIde(Leitura& l) {
    TIde& ide = l.nfe.Ide;
    const QString sec = secaoOu(l.ini, "Identificacao", "ide");
    // The lambda supplies defaults that come from the reader's settings instead of the table:
    // tpAmb takes Ambiente, and any other key that asks takes tpEmis. A further key with such a
    // default needs its own branch, or it would receive the emission type.
    lerChaves(l.ini, sec, ide, camposIde(), [&](const QString& chave) {
        return QString::number(chave == QLatin1String("tpAmb") ? l.leitor.Ambiente : l.leitor.tpEmis);
    });
    lerChaves(l.ini, sec, ide.gCompraGov, camposCompraGov());
    // The first key of the table decides whether a numbered section counts, so reordering that
    // table changes where the list ends.
    const Chave<TgPagAntecipadoCollectionItem>& ref = camposPagAntecipado().front();
    for (int n = 1; n <= maximoNumerado(2); ++n) {
        const QString s = numerada(QStringLiteral("gPagAntecipado"), n, 2);
        const QString v = textoLido(l.ini, s, ref, ref.padrao).value_or(QString());
        // The list ends at the first section without a value: if 01 and 03 are filled and 02 is
        // not, only 01 is read. The test comes before New(), so no blank entry is left behind.
        if (v.isEmpty() || v == QLatin1String("FIM"))
            break;
        lerChaves(l.ini, s, *ide.gPagAntecipado.New(), camposPagAntecipado());
    }
}

void gravarIde(Escrita& e) {
    const TIde& ide = e.nfe.Ide;
    const QString sec = QStringLiteral("Identificacao");
    e.gravar(sec, ide, camposIde());
    // The purchase keys share the main section, so they are added only when a government entity is
    // set.
    if (ide.gCompraGov.tpEnteGov != TtpEnteGov::tcgNenhum)
        e.gravar(sec, ide.gCompraGov, camposCompraGov());
    // The check precedes the loop so that a list too long for two digits raises before any advance
    // payment is written.
    conferirLimite(ide.gPagAntecipado.Count(), "gPagAntecipado", 2);
    for (int i = 0; i < ide.gPagAntecipado.Count(); ++i)
        e.gravar(numerada(QStringLiteral("gPagAntecipado"), i + 1, 2), *ide.gPagAntecipado[i],
                 camposPagAntecipado());
}

// Appends one entry per section and stops at the first that has neither a kind nor a telling key.
void lerNFref(Leitura& l) {
    for (int n = 1; n <= maximoNumerado(3); ++n) {
        const QString s = numerada(QStringLiteral("NFref"), n, 3);
        const QString tipoDado = l.ini.valor(s, QStringLiteral("Tipo")).value_or(QStringLiteral("FIM"));
        QString tipo;
        if (!tipoDado.isEmpty() && tipoDado != QLatin1String("FIM")) {
            // Upper case lets the writer's "NFe" and "CTe" match the comparisons below.
            tipo = tipoDado.toUpper();
        } else {
            // Without a kind, the first key that holds a value tells it.
            static const std::pair<const char*, const char*> pistas[] = {
                {"refNFe", "NFE"}, {"refNFeSig", "NFE"}, {"refCTe", "CTE"},
                {"nECF", "ECF"},   {"IE", "NFP"},        {"CNPJ", "NF"}};
            // The order of the hints matters: IE is tried before CNPJ, so a section holding both
            // is taken as NFP, and one with CNPJ but no IE as NF.
            for (const auto& [chave, t] : pistas) {
                if (!l.ini.valor(s, QLatin1String(chave)).value_or(QString()).isEmpty()) {
                    tipo = QLatin1String(t);
                    break;
                }
            }
            if (tipo.isEmpty())
                break;
        }
        // The entry is added before the kind is matched, so a Tipo that no branch knows yields an
        // entry without data, and reading goes on with the next number.
        TNFrefCollectionItem& r = *l.nfe.Ide.NFref.New();
        if (tipo == QLatin1String("NFE") || tipo == QLatin1String("SAT")) {
            lerChaves(l.ini, s, r, camposRefNFe());
            // The writer marks both refNFe and refNFeSig as "NFe", so the kind alone cannot tell
            // them apart and both keys are read.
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
    // Only entries with data are counted, since only they use up a number; the limit is then
    // checked before the first section is written.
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
        // The number advances only past the skip above: of three references with the second empty,
        // the third is written as NFRef002.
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
        // Not reached, because the loop has already skipped this kind; it keeps the switch
        // complete over TipoRef.
        case TipoRef::Nenhum:
            break;
        }
    }
}

std::vector<TabelaDescrita> tabelasIde() {
    return listaIde.descritas();
}

} // namespace talvex::nfe::ini
