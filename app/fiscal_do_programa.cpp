/*
 * Copies plain pointers out of the data module into one struct: the module keeps ownership and
 * must outlive whatever uses the result, and a member it has not created yet comes across as null.
 */
#include "app/fiscal_do_programa.h"

#include "data/tdm.h"

namespace talvex::app {

fiscal::ConsultasFiscais ConsultasFiscaisDoPrograma(const Tdm& d) {
    fiscal::ConsultasFiscais c;
    c.ZConnectionDB = d.ZConnectionDB.get();
    c.ZConnectionEMPRESA = d.ZConnectionEMPRESA.get();
    c.ZQEmpresa = d.ZQEmpresa.get();
    c.Ini = d.Ini.get();
    c.ZQNCM = d.ZQNCM.get();
    c.ZQParamNF = d.ZQParamNF.get();
    c.ZQAutXML = d.ZQAutXML.get();
    c.ZQNSeqArqRemessa = d.ZQNSeqArqRemessa.get();
    c.ZQManifestDest = d.ZQManifestDest.get();
    c.ZQIBPTAX = d.ZQIBPTAX.get();
    c.ZTIBPTAX = d.ZTIBPTAX.get();
    return c;
}

} // namespace talvex::app
