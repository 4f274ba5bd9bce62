// The INI form of the CT-e event requests: sections EVENTO001, EVENTO002, ... with the keys of every event
// type, the EPEC taker in TOMADOR, and the corrections, guides (with their cash kinds and parties) and
// delivered NF-e in numbered sections of their own. Those sections name no event: every event of a text that
// takes them reads the same ones, as the programs that write this form expect. Decimals take either
// separator and dates the Brazilian day-month-year order, whatever the machine's locale; a date-time keeps
// the offset it was given, and a decimal or date that is none stops the read naming its key and section.

#include "fiscal/cte/evento_cte.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/evento_ini.h"
#include "fiscal/dfe/ini_forma.h"
#include "platform/base/ini_file.h"

namespace RUVeEventoCTe {

namespace {

using namespace RUVeCTeConversao;

using talvex::dfe::evento::numero;

class Leitor : public talvex::dfe::evento::LeitorIni<TEventoCTe> {
public:
    using LeitorIni::LeitorIni;

    void ler() {
        FEvento.Evento.Clear();
        FEvento.idLote = inteiro(QStringLiteral("EVENTO"), "idLote", 0);
        secoes(QStringLiteral("EVENTO"), 3, "chCTe", [&](const QString& sec, int) {
            // Appended once read whole: a key that fails leaves no half-read event behind.
            auto item = std::make_unique<TInfEventoCollectionItem>();
            TInfEvento& inf = item->InfEvento;
            inf.chCTe = texto(sec, "chCTe");
            inf.SetcOrgao(inteiro(sec, "cOrgao", 0));
            inf.CNPJ = texto(sec, "CNPJ");
            inf.dhEvento = data(sec, "dhEvento");
            inf.tpEvento = talvex::dfe::evento::tipoLido(&StrToTpEventoCTe, texto(sec, "tpEvento"));
            inf.nSeqEvento = inteiro(sec, "nSeqEvento", 1);
            TDetEvento& d = inf.detEvento;
            d.SetxCondUso(QString());
            d.xJust = texto(sec, "xJust");
            d.nProt = texto(sec, "nProt");
            d.nProtCE = texto(sec, "nProtCE");
            d.nProtIE = texto(sec, "nProtIE");
            detalhe(sec, inf.tpEvento, d);
            FEvento.Evento.Add(std::move(item));
        });
    }

private:
    QString texto(const QString& sec, const char* chave, const QString& padrao = QString()) {
        return FIni.ReadString(sec, QString::fromLatin1(chave), padrao);
    }
    int inteiro(const QString& sec, const char* chave, int padrao) {
        bool ok = false;
        const int v = texto(sec, chave).trimmed().toInt(&ok);
        return ok ? v : padrao;
    }
    Currency valor(const QString& sec, const char* chave) { return Currency(decimal(sec, chave)); }
    // An absent or empty decimal is zero.
    double decimal(const QString& sec, const char* chave) {
        const QString t = texto(sec, chave);
        return t.trimmed().isEmpty()
                   ? 0
                   : talvex::dfe::ini::decimalOuRecusar(t, {sec, QString::fromLatin1(chave)});
    }
    QDateTime data(const QString& sec, const char* chave) {
        return talvex::dfe::ini::dataHoraOuRecusar(texto(sec, chave), {sec, QString::fromLatin1(chave)});
    }
    template <class T>
    T codigo(T (*de)(bool&, const QString&), const QString& sec, const char* chave, const char* padrao) {
        bool ok = false;
        return de(ok, texto(sec, chave, QString::fromLatin1(padrao)));
    }
    // A numbered list ends at its first section whose deciding key is absent, empty or "FIM".
    bool fim(const QString& sec, const char* chave) override {
        const QString v = texto(sec, chave).trimmed();
        return v.isEmpty() || v == QLatin1String("FIM");
    }

    void parte(const QString& sec, TInfRemDest& p) {
        p.CNPJCPF = texto(sec, "CNPJCPF");
        p.IE = texto(sec, "IE");
        p.UF = texto(sec, "UF");
        p.xNome = texto(sec, "xNome");
    }

    void entregas(TDetEvento& d) {
        d.infEntrega.Clear();
        secoes(QStringLiteral("infEntrega"), 4, "chNFe",
               [&](const QString& sec, int) { d.infEntrega.New()->chNFe = texto(sec, "chNFe"); });
    }

    void guias(TDetEvento& d) {
        d.infGTV.Clear();
        secoes(QStringLiteral("infGTV"), 3, "nDoc", [&](const QString& sec, int m) {
            const QString mm = numero(m, 3);
            TInfGTVCollectionItem* g = d.infGTV.New();
            g->nDoc = texto(sec, "nDoc");
            g->id = texto(sec, "id");
            g->serie = texto(sec, "serie");
            g->subserie = texto(sec, "subserie");
            g->dEmi = data(sec, "dEmi");
            g->nDV = inteiro(sec, "nDV", 0);
            g->qCarga = valor(sec, "qCarga");
            g->placa = texto(sec, "placa");
            g->UF = texto(sec, "UF");
            g->RNTRC = texto(sec, "RNTRC");
            secoes(QStringLiteral("infEspecie") + mm, 3, "tpEspecie", [&](const QString& s, int) {
                TInfEspecieCollectionItem* e = g->infEspecie.New();
                e->tpEspecie = codigo(&StrToEspecie, s, "tpEspecie", "1");
                e->vEspecie = valor(s, "vEspecie");
            });
            // A guide without its sender or recipient ends the list; the guide itself stays.
            const QString rem = QStringLiteral("rem") + mm;
            if (fim(rem, "CNPJCPF"))
                return false;
            parte(rem, g->rem);
            const QString dest = QStringLiteral("dest") + mm;
            if (fim(dest, "CNPJCPF"))
                return false;
            parte(dest, g->dest);
            return true;
        });
    }

    void detalhe(const QString& sec, TRUVeTipoEvento tipo, TDetEvento& d) {
        using E = TRUVeTipoEvento;
        switch (tipo) {
        case E::teCCe:
            d.infCorrecao.Clear();
            secoes(QStringLiteral("DETEVENTO"), 3, "grupoAlterado", [&](const QString& s, int) {
                TInfCorrecaoCollectionItem* c = d.infCorrecao.New();
                c->grupoAlterado = texto(s, "grupoAlterado");
                c->campoAlterado = texto(s, "campoAlterado");
                c->valorAlterado = texto(s, "valorAlterado");
                c->nroItemAlterado = inteiro(s, "nroItemAlterado", 0);
            });
            break;
        case E::teEPEC: {
            d.vICMS = valor(sec, "vICMS");
            d.vICMSST = valor(sec, "vICMSST");
            d.vTPrest = valor(sec, "vTPrest");
            d.vCarga = valor(sec, "vCarga");
            d.modal = codigo(&RUVeDFeConversao::StrToTpModal, sec, "modal", "01");
            d.UFIni = texto(sec, "UFIni");
            d.UFFim = texto(sec, "UFFim");
            d.dhEmi = data(sec, "dhEmi");
            const QString toma = QStringLiteral("TOMADOR");
            d.toma = codigo(&StrToTomador, toma, "toma", "1");
            d.UF = texto(toma, "UF");
            d.CNPJCPF = texto(toma, "CNPJCPF");
            d.IE = texto(toma, "IE");
            break;
        }
        case E::teMultiModal:
            d.xRegistro = texto(sec, "xRegistro");
            d.nDoc = texto(sec, "nDoc");
            break;
        case E::tePrestDesacordo:
            d.xOBS = texto(sec, "xObs");
            break;
        case E::teGTV:
            guias(d);
            break;
        case E::teComprEntrega:
            d.UF = texto(sec, "UF");
            d.dhEntrega = data(sec, "dhEntrega");
            d.nDoc = texto(sec, "nDoc");
            d.xNome = texto(sec, "xNome");
            d.latitude = decimal(sec, "latitude");
            d.longitude = decimal(sec, "longitude");
            d.hashEntrega = texto(sec, "hashEntrega");
            d.dhHashEntrega = data(sec, "dhHashEntrega");
            entregas(d);
            break;
        case E::teInsucessoEntregaCTe:
            d.dhTentativaEntrega = data(sec, "dhTentativaEntrega");
            d.nTentativa = inteiro(sec, "nTentativa", 0);
            d.tpMotivo = codigo(&StrTotpMotivoCTe, sec, "tpMotivo", "1");
            d.xJustMotivo = texto(sec, "xJustMotivo");
            d.latitude = decimal(sec, "latitude");
            d.longitude = decimal(sec, "longitude");
            d.hashTentativaEntrega = texto(sec, "hashTentativaEntrega");
            d.dhHashTentativaEntrega = data(sec, "dhHashTentativaEntrega");
            entregas(d);
            break;
        default:
            break;
        }
    }
};

} // namespace

bool TEventoCTe::LerFromIni(const QString& AIniString) {
    return talvex::dfe::evento::lerIni<Leitor>(AIniString, *this);
}

} // namespace RUVeEventoCTe
