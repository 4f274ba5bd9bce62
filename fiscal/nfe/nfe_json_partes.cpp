// The parties of the JSON form: the issuer "emit" with "enderEmit", the tax-office issue "avulsa", the
// recipient "dest" with "enderDest", the pick-up and delivery places "retirada" and "entrega" and the
// parties authorised to obtain the XML "autXML".

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_dest.h"
#include "fiscal/nfe/campos_emit.h"
#include "fiscal/nfe/campos_endereco.h"
#include "fiscal/nfe/nfe_json_grupos.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::json {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;
using namespace RUVeNFeConversao;

// The address of issuer and recipient; an address read without country is Brazil.
template <class E, class C> Tabela<E> tabelaEndereco(const char* grupo, const C& x) {
    // E is the address type and C the set of its field definitions, so issuer and recipient share
    // one list of keys and the same two fallbacks.
    Chave<E> cPais = inteiro(x.cPais, &E::cPais);
    // The saved reader runs first and the fallback looks at its result: 0 becomes 1058, another
    // code stays. The other way round, the reader could overwrite the fallback.
    cPais.le = [f = cPais.le](E& e, const TRUVeJSONObject& j, const QString& g) {
        f(e, j, g);
        if (e.cPais == 0)
            e.cPais = 1058;
    };
    Chave<E> xPais = texto(x.xPais, &E::xPais);
    // Name and code fall back separately, each on its own member. The test is for an empty text
    // without trimming, so a name made of spaces does not trigger it.
    xPais.le = [f = xPais.le](E& e, const TRUVeJSONObject& j, const QString& g) {
        f(e, j, g);
        if (e.xPais.isEmpty())
            e.xPais = QStringLiteral("BRASIL");
    };
    // CEP is an integer, so 01310100 is held as 1310100, without its zero; nro is text, which
    // leaves room for entries such as "S/N".
    return {grupo,
            {texto(x.xLgr, &E::xLgr), texto(x.nro, &E::nro), texto(x.xCpl, &E::xCpl),
             texto(x.xBairro, &E::xBairro), inteiro(x.cMun, &E::cMun), texto(x.xMun, &E::xMun),
             texto(x.UF, &E::UF), inteiro(x.CEP, &E::CEP), cPais, xPais, texto(x.fone, &E::fone)}};
}

using talvex::nfe::campos::CamposEnderDest;
using talvex::nfe::campos::CamposEnderEmit;

const Tabela<TenderEmit>& tabelaEnderEmit() {
    static const Tabela<TenderEmit> t = tabelaEndereco<TenderEmit>("enderEmit", CamposEnderEmit{});
    return t;
}
const Tabela<TEnderDest>& tabelaEnderDest() {
    static const Tabela<TEnderDest> t = tabelaEndereco<TEnderDest>("enderDest", CamposEnderDest{});
    return t;
}

// Retirada and Entrega share their keys; the document goes under "CNPJ" also when empty.
Tabela<TLocal> tabelaLocal(const char* grupo) {
    using T = TLocal;
    namespace c = f::local;
    // There is no country fallback here, unlike in tabelaEndereco: a cPais of 0 is not turned into
    // 1058. The table is returned by value because retirada and entrega each keep one under their
    // own name.
    return {grupo,
            {documento(c::CNPJ, c::CPF, &T::CNPJCPF, true), texto(c::xNome, &T::xNome),
             texto(c::xLgr, &T::xLgr), texto(c::nro, &T::nro), texto(c::xCpl, &T::xCpl),
             texto(c::xBairro, &T::xBairro), inteiro(c::cMun, &T::cMun), texto(c::xMun, &T::xMun),
             texto(c::UF, &T::UF), inteiro(c::CEP, &T::CEP), inteiro(c::cPais, &T::cPais),
             texto(c::xPais, &T::xPais), texto(c::fone, &T::fone), texto(c::email, &T::Email),
             texto(c::IE, &T::IE)}};
}

} // namespace

const Tabela<TEmit>& tabelaEmit() {
    using T = TEmit;
    namespace c = f::emitente;
    // documento joins two keys, CNPJ and CPF, in the single member CNPJCPF. It is called here
    // without the fourth argument that tabelaLocal passes.
    static const Tabela<T> t{"emit",
                             {documento(c::CNPJ, c::CPF, &T::CNPJCPF), texto(c::xNome, &T::xNome),
                              texto(c::xFant, &T::xFant), texto(c::IE, &T::IE), texto(c::IEST, &T::IEST),
                              texto(c::IM, &T::IM), texto(c::CNAE, &T::CNAE),
                              codigo(c::CRT, &T::CRT, &CRTToStr, &StrToCRT),
                              objeto<T, TenderEmit>("enderEmit", &T::EnderEmit, &tabelaEnderEmit)}};
    return t;
}

const Tabela<TAvulsa>& tabelaAvulsa() {
    using T = TAvulsa;
    namespace c = f::avulsa;
    // dEmi and dPag use data, while the dates of "ide" use dataHora: these two are days without a
    // time.
    static const Tabela<T> t{"avulsa",
                             {texto(c::CNPJ, &T::CNPJ), texto(c::xOrgao, &T::xOrgao),
                              texto(c::matr, &T::matr), texto(c::xAgente, &T::xAgente),
                              texto(c::fone, &T::fone), texto(c::UF, &T::UF), texto(c::nDAR, &T::nDAR),
                              data(c::dEmi, &T::dEmi), decimal(c::vDAR, &T::vDAR),
                              texto(c::repEmi, &T::repEmi), data(c::dPag, &T::dPag)}};
    return t;
}

const Tabela<TDest>& tabelaDest() {
    using T = TDest;
    namespace c = f::dest;
    // idEstrangeiro is a key of its own beside the document, and the table sets no condition
    // between the two.
    static const Tabela<T> t{"dest",
                             {documento(c::CNPJ, c::CPF, &T::CNPJCPF),
                              texto(c::idEstrangeiro, &T::idEstrangeiro), texto(c::xNome, &T::xNome),
                              codigo(c::indIEDest, &T::indIEDest, &L::IndIEDestToStr, &L::StrToIndIEDest),
                              texto(c::IE, &T::IE), texto(c::ISUF, &T::ISUF), texto(c::IM, &T::IM),
                              texto(c::email, &T::Email),
                              objeto<T, TEnderDest>("enderDest", &T::EnderDest, &tabelaEnderDest)}};
    return t;
}

const Tabela<TLocal>& tabelaRetirada() {
    // Not shared with tabelaEntrega: the group name is part of the table, so each place needs its
    // own.
    static const Tabela<TLocal> t = tabelaLocal("retirada");
    return t;
}
const Tabela<TLocal>& tabelaEntrega() {
    static const Tabela<TLocal> t = tabelaLocal("entrega");
    return t;
}

const Tabela<TautXMLCollectionItem>& tabelaAutXML() {
    using T = TautXMLCollectionItem;
    // The table describes a single entry of the list; its CNPJ and CPF keys both belong to the
    // member CNPJCPF.
    static const Tabela<T> t{"autXML", {documento(f::autXML::CNPJ, f::autXML::CPF, &T::CNPJCPF)}};
    return t;
}

} // namespace talvex::nfe::json
