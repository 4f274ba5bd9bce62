#pragma once

// The tax-reform (IBS and CBS) groups NF-e and CT-e carry alike: the model classes, the fields that are the
// same in both layouts and their writing and reading. Each family keeps its own tributes' groups (rates and
// values of IBS UF, IBS Mun and CBS) and says which of these it writes; the field rows whose ids differ are
// the family's parameters.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/modelo_grupos.h"

#include <QString>
#include <memory>

class TRUVeXmlNode;
class TRUVeXmlWriter;

namespace talvex::dfe::ibscbs {

class TgDif {
    friend bool operator==(const TgDif&, const TgDif&) = default;

public:
    double pDif = 0;
    double vDif = 0;
    void Assign(const TgDif& Source) { *this = Source; }
};

class TgDevTrib {
    friend bool operator==(const TgDevTrib&, const TgDevTrib&) = default;

public:
    double vDevTrib = 0;
    void Assign(const TgDevTrib& Source) { *this = Source; }
};

class TgRed {
    friend bool operator==(const TgRed&, const TgRed&) = default;

public:
    double pRedAliq = 0;
    double pAliqEfet = 0;
    void Assign(const TgRed& Source) { *this = Source; }
};

class TgTribRegular {
    friend bool operator==(const TgTribRegular&, const TgTribRegular&) = default;

public:
    TCSTIBSCBS CSTReg = TCSTIBSCBS::cstNenhum;
    QString cClassTribReg;
    double pAliqEfetRegIBSUF = 0;
    double vTribRegIBSUF = 0;
    double pAliqEfetRegIBSMun = 0;
    double vTribRegIBSMun = 0;
    double pAliqEfetRegCBS = 0;
    double vTribRegCBS = 0;
    void Assign(const TgTribRegular& Source) { *this = Source; }
};

class TgTribCompraGov {
    friend bool operator==(const TgTribCompraGov&, const TgTribCompraGov&) = default;

public:
    double pAliqIBSUF = 0;
    double vTribIBSUF = 0;
    double pAliqIBSMun = 0;
    double vTribIBSMun = 0;
    double pAliqCBS = 0;
    double vTribCBS = 0;
    void Assign(const TgTribCompraGov& Source) { *this = Source; }
};

class TgEstornoCred {
    friend bool operator==(const TgEstornoCred&, const TgEstornoCred&) = default;

public:
    double vIBSEstCred = 0;
    double vCBSEstCred = 0;
    void Assign(const TgEstornoCred& Source) { *this = Source; }
};

// The groups below are the same layout groups in NF-e and CT-e; `Dono` is how the family holds their
// sub-groups (modelo::Membro or CT-e's Grupo).

// One tribute's group (gIBSUF, gIBSMun, gCBS): its rate, deferral, returned tribute, reduction and value.
// The layouts name the rate and the value after the tribute, NF-e's IBS groups after the share.
#define TALVEX_GRUPO_TRIBUTO(Classe, aliquota, valor)                                                        \
    template <template <class> class Dono> class Classe {                                                    \
    public:                                                                                                  \
        friend bool operator==(const Classe&, const Classe&) = default;                                      \
        double aliquota = 0;                                                                                 \
        Dono<TgDif> gDif;                                                                                    \
        Dono<TgDevTrib> gDevTrib;                                                                            \
        Dono<TgRed> gRed;                                                                                    \
        double valor = 0;                                                                                    \
        void Assign(const Classe& Source) { *this = Source; }                                                \
    };
TALVEX_GRUPO_TRIBUTO(GrupoCBS, pCBS, vCBS)
TALVEX_GRUPO_TRIBUTO(GrupoIBS, pIBS, vIBS)
TALVEX_GRUPO_TRIBUTO(GrupoIBSUF, pIBSUF, vIBSUF)
TALVEX_GRUPO_TRIBUTO(GrupoIBSMun, pIBSMun, vIBSMun)
#undef TALVEX_GRUPO_TRIBUTO

// gIBSCBS: the base, the family's IBS groups (state and municipal), the IBS total, CBS and the regular and
// government-purchase taxations.
template <template <class> class Dono, class IBSUF, class IBSMun> class GrupoIBSCBS {
    friend bool operator==(const GrupoIBSCBS&, const GrupoIBSCBS&) = default;

public:
    double vBC = 0;
    Dono<IBSUF> gIBSUF;
    Dono<IBSMun> gIBSMun;
    double vIBS = 0;
    Dono<GrupoCBS<Dono>> gCBS;
    Dono<TgTribRegular> gTribRegular;
    Dono<TgTribCompraGov> gTribCompraGov;
    void Assign(const GrupoIBSCBS& Source) { *this = Source; }
};

} // namespace talvex::dfe::ibscbs

// The models' names: NF-e's classes stand in the global namespace, and CT-e's find them from theirs.
using TgDif = talvex::dfe::ibscbs::TgDif;
using TgDevTrib = talvex::dfe::ibscbs::TgDevTrib;
using TgRed = talvex::dfe::ibscbs::TgRed;
using TgTribRegular = talvex::dfe::ibscbs::TgTribRegular;
using TgTribCompraGov = talvex::dfe::ibscbs::TgTribCompraGov;
using TgEstornoCred = talvex::dfe::ibscbs::TgEstornoCred;

namespace talvex::dfe::campos {

namespace gTribRegular {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo CSTReg{"#56", "CSTReg", T::tcStr, 3, 3, 1, 1, "Código da situação tributária "};
inline constexpr Campo cClassTribReg{"#57", "cClassTribReg", T::tcStr, 6, 6, 1, 1, "Código de Classificação Tributária do IBS e CBS"};
inline constexpr Campo pAliqEfetRegIBSUF{"#58", "pAliqEfetRegIBSUF", T::tcDe4, 1, 7, 1, 1, "Valor da alíquota"};
inline constexpr Campo vTribRegIBSUF{"#59", "vTribRegIBSUF", T::tcDe2, 1, 15, 1, 1, "Valor do Tributo"};
inline constexpr Campo pAliqEfetRegIBSMun{"#60", "pAliqEfetRegIBSMun", T::tcDe4, 1, 7, 1, 1, "Valor da alíquota"};
inline constexpr Campo vTribRegIBSMun{"#61", "vTribRegIBSMun", T::tcDe2, 1, 15, 1, 1, "Valor do Tributo"};
inline constexpr Campo pAliqEfetRegCBS{"#62", "pAliqEfetRegCBS", T::tcDe4, 1, 7, 1, 1, "Valor da alíquota"};
inline constexpr Campo vTribRegCBS{"#63", "vTribRegCBS", T::tcDe2, 1, 15, 1, 1, "Valor do Tributo"};
// clang-format on
inline constexpr const Campo* todos[] = {&CSTReg,          &cClassTribReg,      &pAliqEfetRegIBSUF,
                                         &vTribRegIBSUF,   &pAliqEfetRegIBSMun, &vTribRegIBSMun,
                                         &pAliqEfetRegCBS, &vTribRegCBS};
} // namespace gTribRegular

namespace gTribCompraGov {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo pAliqIBSUF{"#1", "pAliqIBSUF", T::tcDe4, 1, 7, 1, 1, "Aliquota do IBS UF"};
inline constexpr Campo vTribIBSUF{"#1", "vTribIBSUF", T::tcDe2, 1, 15, 1, 1, "Valor da Tributação do IBS UF"};
inline constexpr Campo pAliqIBSMun{"#1", "pAliqIBSMun", T::tcDe4, 1, 7, 1, 1, "Aliquota do IBS Municipal"};
inline constexpr Campo vTribIBSMun{"#1", "vTribIBSMun", T::tcDe2, 1, 15, 1, 1, "Valor da Tributação do IBS Municipal"};
inline constexpr Campo pAliqCBS{"#1", "pAliqCBS", T::tcDe4, 1, 7, 1, 1, "Aliquota do CBS"};
inline constexpr Campo vTribCBS{"#1", "vTribCBS", T::tcDe2, 1, 15, 1, 1, "Valor da Tributação do CBS"};
// clang-format on
inline constexpr const Campo* todos[] = {&pAliqIBSUF,  &vTribIBSUF, &pAliqIBSMun,
                                         &vTribIBSMun, &pAliqCBS,   &vTribCBS};
} // namespace gTribCompraGov

namespace gEstornoCred {
using T = TRUVeTipoCampo;
// clang-format off
inline constexpr Campo vIBSEstCred{"#1", "vIBSEstCred", T::tcDe2, 1, 15, 1, 1, "Valor do IBS a ser estornado"};
inline constexpr Campo vCBSEstCred{"#1", "vCBSEstCred", T::tcDe2, 1, 15, 1, 1, "Valor do CBS a ser estornado"};
// clang-format on
inline constexpr const Campo* todos[] = {&vIBSEstCred, &vCBSEstCred};
} // namespace gEstornoCred

} // namespace talvex::dfe::campos

namespace talvex::dfe::ibscbs {

using Node = std::unique_ptr<TRUVeXmlNode>;
// The family's number reading (a strict one refuses what a lenient one reads as zero).
using LeitorDecimal = double (*)(const TRUVeXmlNode*, const Campo&);

// The fields of gDif, gDevTrib and gRed in the family's table; pAliqEfet may be the tribute's own row.
struct CamposTributo {
    const Campo &pDif, &vDif, &vDevTrib, &pRedAliq, &pAliqEfet;
};

// One tribute's group (gIBSUF, gIBSMun, gCBS): its rate, deferral, returned tribute, reduction (when asked or
// when a rate is given) and value.
Node gerarTributo(TRUVeXmlWriter& w, const QString& tag, const CamposTributo& c, const Campo& cAliq,
                  double aliq, const TgDif& dif, const TgDevTrib& dev, const TgRed& red, bool comReducao,
                  const Campo& cValor, double valor);
// The deferral, returned tribute and reduction of a tribute's group; rate and value are the family's.
void lerTributo(const TRUVeXmlNode* no, const CamposTributo& c, TgDif& dif, TgDevTrib& dev, TgRed& red,
                LeitorDecimal dec);

Node gerarTribRegular(TRUVeXmlWriter& w, const TgTribRegular& t);
Node gerarTribCompraGov(TRUVeXmlWriter& w, const TgTribCompraGov& t);
Node gerarEstornoCred(TRUVeXmlWriter& w, const TgEstornoCred& e);
// Each reads its child of `no`; an absent child leaves the group as it was.
void lerTribRegular(const TRUVeXmlNode* no, TgTribRegular& t, LeitorDecimal dec);
void lerTribCompraGov(const TRUVeXmlNode* no, TgTribCompraGov& t, LeitorDecimal dec);
void lerEstornoCred(const TRUVeXmlNode* no, TgEstornoCred& e, LeitorDecimal dec);

} // namespace talvex::dfe::ibscbs
