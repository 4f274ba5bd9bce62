// The frame of the NF-e JSON form: the text or file through the shared input entry, the root "NFe" with
// "infNFe" and "infNFeSupl", and the infNFe table that takes the groups in the order both directions use.

#include "fiscal/nfe/nfe_json.h"

#include "fiscal/dfe/entrada_texto.h"
#include "fiscal/nfe/campos_supl.h"
#include "fiscal/nfe/nfe_json_grupos.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::json {

namespace {

const Tabela<TinfNFeSupl>& tabelaSupl() {
    using T = TinfNFeSupl;
    namespace c = talvex::nfe::campos::infNFeSupl;
    static const Tabela<T> t{"infNFeSupl", {texto(c::qrCode, &T::qrCode), texto(c::urlChave, &T::urlChave)}};
    return t;
}

// "Id": the writer gives the property as held; the reader drops only a leading "NFe" and keeps at most the
// 44 characters of a key.
Chave<TNFe> chaveId() {
    return propria<TNFe>(
        nullptr, "Id", Tipo::Texto,
        [](const TNFe& n, TRUVeJSONObject& j) { j.AddPair(QStringLiteral("Id"), textoJson(n.infNFe.ID)); },
        [](TNFe& n, const TRUVeJSONObject& j, const QString&) {
            QString s = membro(j, QStringLiteral("Id")).asString();
            if (s.startsWith(QLatin1String("NFe")))
                s = s.mid(3);
            n.infNFe.ID = s.left(44);
        });
}

// "versao": a text of the version number, "." or "," alike; 4 when it is none.
Chave<TNFe> chaveVersao() {
    return propria<TNFe>(
        nullptr, "versao", Tipo::Texto,
        [](const TNFe& n, TRUVeJSONObject& j) {
            j.AddPair(QStringLiteral("versao"), textoJson(decimalJson(n.infNFe.Versao).text()));
        },
        [](TNFe& n, const TRUVeJSONObject& j, const QString&) {
            double v = 0;
            if (!talvex::dfe::tentarLerDecimal(membro(j, QStringLiteral("versao")).asString(), v))
                v = 4;
            n.infNFe.Versao = v;
        });
}

// "dest": written for a recipient known by name, document or foreign id alone (the NFC-e consumer known by
// CPF); an absent one makes the recipient a non-contributor.
Chave<TNFe> chaveDest() {
    Chave<TNFe> c = objeto<TNFe, TDest>("dest", &TNFe::Dest, &tabelaDest, [](const TNFe& n) {
        return preenchido(n.Dest.xNome) || preenchido(n.Dest.CNPJCPF) || preenchido(n.Dest.idEstrangeiro);
    });
    c.le = [f = c.le](TNFe& n, const TRUVeJSONObject& j, const QString& g) {
        if (!objetoDe(j, QStringLiteral("dest"), g)) {
            n.Dest.indIEDest = TindIEDest::inNaoContribuinte;
            return;
        }
        f(n, j, g);
    };
    return c;
}

template <class L> Chave<TNFe> local(const char* nome, L TNFe::*m, const Tabela<TLocal>& (*tabela)()) {
    return objetoPor<TNFe, TLocal>(
        nome, [m](TNFe& n) -> TLocal& { return n.*m; }, tabela,
        [m](const TNFe& n) { return preenchido((n.*m).xLgr); });
}

} // namespace

const Tabela<TNFe>& tabelaInfNFe() {
    using N = TNFe;
    static const Tabela<N> t{
        "infNFe",
        {
            chaveId(),
            chaveVersao(),
            objeto<N, TIde>("ide", &N::Ide, &tabelaIde),
            objeto<N, TEmit>("emit", &N::Emit, &tabelaEmit),
            objeto<N, TAvulsa>("avulsa", &N::Avulsa, &tabelaAvulsa,
                               [](const N& n) { return preenchido(n.Avulsa.CNPJ); }),
            chaveDest(),
            local("retirada", &N::Retirada, &tabelaRetirada),
            local("entrega", &N::Entrega, &tabelaEntrega),
            lista<N, TautXMLCollection>("autXML", &N::autXML, &tabelaAutXML, true),
            // Items are appended to what the document holds.
            lista<N, TDetCollection>("det", &N::Det, &tabelaDet, false),
            objeto<N, TTotal>("total", &N::Total, &tabelaTotal),
            objeto<N, TTransp>("transp", &N::Transp, &tabelaTransp),
            objeto<N, TCobr>("cobr", &N::Cobr, &tabelaCobr,
                             [](const N& n) {
                                 const TFat& f = n.Cobr.Fat;
                                 return !f.nFat.isEmpty() || f.vOrig.raw() != 0 || f.vDesc.raw() != 0 ||
                                        f.vLiq.raw() != 0 || n.Cobr.Dup.Count() > 0;
                             }),
            objeto<N, TpagCollection>("pag", &N::pag, &tabelaPag,
                                      [](const N& n) { return n.pag.Count() > 0; }),
            objeto<N, TinfIntermed>("infIntermed", &N::infIntermed, &tabelaInfIntermed,
                                    [](const N& n) { return preenchido(n.infIntermed.CNPJ); }),
            objeto<N, TInfAdic>("infAdic", &N::InfAdic, &tabelaInfAdic,
                                [](const N& n) {
                                    const TInfAdic& i = n.InfAdic;
                                    return preenchido(i.infAdFisco) || preenchido(i.infCpl) ||
                                           i.obsCont.Count() > 0 || i.obsFisco.Count() > 0 ||
                                           i.procRef.Count() > 0;
                                }),
            objeto<N, TExporta>("exporta", &N::exporta, &tabelaExporta,
                                [](const N& n) {
                                    return preenchido(n.exporta.UFembarq) ||
                                           preenchido(n.exporta.UFSaidaPais);
                                }),
            objeto<N, TCompra>("compra", &N::compra, &tabelaCompra,
                               [](const N& n) {
                                   return preenchido(n.compra.xNEmp) || preenchido(n.compra.xPed) ||
                                          preenchido(n.compra.xCont);
                               }),
            objeto<N, Tcana>("cana", &N::cana, &tabelaCana,
                             [](const N& n) { return preenchido(n.cana.safra); }),
            objeto<N, TinfRespTec>("infRespTec", &N::infRespTec, &tabelaInfRespTec,
                                   [](const N& n) { return preenchido(n.infRespTec.CNPJ); }),
            objeto<N, Tagropecuario>("agropecuario", &N::agropecuario, &tabelaAgropecuario,
                                     [](const N& n) {
                                         return n.agropecuario.defensivo.Count() > 0 ||
                                                preenchido(n.agropecuario.guiaTransito.nGuia);
                                     }),
        }};
    return t;
}

std::vector<TabelaDescrita> tabelasDescritas() {
    std::vector<TabelaDescrita> r;
    descrever(tabelaInfNFe(), r);
    descrever(tabelaSupl(), r);
    return r;
}

} // namespace talvex::nfe::json

namespace talvex::nfe::json {
namespace {
// The frame's reading and writing, inside the form's namespace so that its names need no qualification.
bool lerNFe(TNFe& NFe, const QString& AJSONString) {
    const QString texto = talvex::dfe::carregarTextoJson(AJSONString);
    // A syntax error is the JSON layer's, naming its position; a text whose top value is no object (an
    // array) is the type error.
    const TRUVeJSONValue raiz = ParseJSON(texto);
    if (raiz.kind() != TRUVeJSONValue::Kind::Object)
        throw EJSONTypeError(QStringLiteral("Objeto JSON incorreto ou inválido"));
    const TRUVeJSONObject* nfe = objetoDe(*raiz.object(), QStringLiteral("NFe"), QStringLiteral("raiz"));
    if (!nfe)
        throw ERUVeException(QStringLiteral("Objeto JSON incorreto. Chave \"NFe\" não encontrada"));
    const TRUVeJSONObject* inf = objetoDe(*nfe, QStringLiteral("infNFe"), QStringLiteral("NFe"));
    if (!inf)
        throw ERUVeException(QStringLiteral("Objeto JSON incorreto. Chave \"infNFe\" não encontrada"));
    const NoDocumento documento(NFe);
    lerChaves(*inf, NFe, tabelaInfNFe());
    if (const TRUVeJSONObject* supl = objetoDe(*nfe, QStringLiteral("infNFeSupl"), QStringLiteral("NFe")))
        lerChaves(*supl, NFe.infNFeSupl, tabelaSupl());
    return true;
}

QString gerarNFe(const TNFe& NFe) {
    const NoDocumento documento(NFe);
    TRUVeJSONObject raiz;
    TRUVeJSONObject& nfe = raiz.AddObject(QStringLiteral("NFe"));
    gravarChaves(nfe.AddObject(QStringLiteral("infNFe")), NFe, tabelaInfNFe());
    if (!NFe.infNFeSupl.qrCode.trimmed().isEmpty())
        gravarChaves(nfe.AddObject(QStringLiteral("infNFeSupl")), NFe.infNFeSupl, tabelaSupl());
    return raiz.ToJSON();
}

} // namespace
} // namespace talvex::nfe::json

bool TNFeJSONReader::LerJSON(const QString& AJSONString) {
    return talvex::nfe::json::lerNFe(NFe, AJSONString);
}

QString TNFeJSONWriter::GerarJSON() {
    return talvex::nfe::json::gerarNFe(NFe);
}
