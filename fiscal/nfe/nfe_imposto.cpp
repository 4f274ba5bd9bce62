// The item's tax model and the choice of the normal-regime ICMS group.

#include "fiscal/nfe/nfe_imposto.h"

#include "fiscal/dfe/par_conversao.h"

void TImposto::Assign(const TImposto& Source) {
    vTotTrib = Source.vTotTrib;
    ICMS.Assign(Source.ICMS);
    IPI.Assign(Source.IPI);
    II.Assign(Source.II);
    PIS.Assign(Source.PIS);
    PISST.Assign(Source.PISST);
    COFINS.Assign(Source.COFINS);
    COFINSST.Assign(Source.COFINSST);
    ISSQN.Assign(Source.ISSQN);
    ICMSUFDest.Assign(Source.ICMSUFDest);
    ISel.Assign(Source.ISel);
    IBSCBS.Assign(Source.IBSCBS);
}

namespace talvex::nfe::imposto {

namespace {
// The ICMS group element of each CST: ICMS00, ICMSPart, ICMS40 for the exempt ones, ICMSST for the repass.
using C = TCSTIcms;
constexpr talvex::dfe::ParCodigo<C> gruposICMS[] = {
    {"00", C::cst00}, {"10", C::cst10}, {"Part", C::cstPart10}, {"Part", C::cstPart90},
    {"20", C::cst20}, {"30", C::cst30}, {"40", C::cst40},       {"40", C::cst41},
    {"40", C::cst50}, {"51", C::cst51}, {"60", C::cst60},       {"70", C::cst70},
    {"80", C::cst80}, {"81", C::cst81}, {"90", C::cst90},       {"ST", C::cstRep41}};
} // namespace

QString NomeGrupoICMS(TCSTIcms CST, int versao) {
    // Layouts before 4.00 wrote the repass of CST 60 in ICMS60.
    if (CST == TCSTIcms::cstRep60)
        return versao >= 400 ? QStringLiteral("ST") : QStringLiteral("60");
    return talvex::dfe::paraTexto(CST, gruposICMS);
}

} // namespace talvex::nfe::imposto
