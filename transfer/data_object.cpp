/*
 * Implements IDataObject over a fixed list of format and byte pairs. Find matches a request by
 * format and then checks its aspect, index and medium, and both QueryGetData and GetData rely on
 * it. GetData copies the bytes into a fresh global block on each call, so the list is never handed
 * out and can be read any number of times. EnumFormatEtc lists the formats in stored order through
 * the shell's standard enumerator, while advise, SetData and GetDataHere are refused.
 */
#include "transfer/data_object.h"

#include <shlobj.h>

#include <new>
#include <utility>

#include "core/late_function.h"
#include "transfer/com_object.h"
#include "transfer/global_block.h"

namespace transfer {

namespace {

class OfferedForms final : public ComObject<IDataObject, IID_IDataObject> {
public:
    explicit OfferedForms(std::vector<OfferedForm> forms) : forms_(std::move(forms)) {}


    // IDataObject
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* wanted, STGMEDIUM* medium) override {
        if (wanted == nullptr || medium == nullptr) return E_INVALIDARG;
        *medium = STGMEDIUM{};
        const OfferedForm* form = nullptr;
        const HRESULT found = Find(*wanted, form);
        if (FAILED(found)) return found;
        // Each call makes a new block because the receiver owns and frees the medium it gets,
        // while forms_ must stay for later requests.
        OwnedGlobal block = GlobalBlockOf(form->bytes);
        if (!block) return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        // Release stops OwnedGlobal from freeing the handle, and a null pUnkForRelease makes
        // ReleaseStgMedium free the HGLOBAL itself.
        medium->hGlobal = block.Release();  // the receiver releases it with the medium
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* wanted) override {
        if (wanted == nullptr) return E_INVALIDARG;
        const OfferedForm* form = nullptr;
        // Gives the same answer GetData would, without making a block.
        return Find(*wanted, form);
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical) override {
        if (canonical == nullptr) return E_INVALIDARG;
        canonical->ptd = nullptr;
        // Says the request's own FORMATETC is already canonical, with ptd cleared as that result
        // requires.
        return DATA_S_SAMEFORMATETC;
    }
    // Drop targets may store hints here; the drag carries only what it offers.
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
        if (formats == nullptr) return E_INVALIDARG;
        *formats = nullptr;
        // Only formats to be read are listed; there is nothing for the set direction because
        // SetData is refused.
        if (direction != DATADIR_GET) return E_NOTIMPL;
        std::vector<FORMATETC> list;
        // Each format is listed as content, index -1 and HGLOBAL only, the exact terms Find
        // accepts.
        for (const OfferedForm& form : forms_) list.push_back(FormatOf(form.format));
        // shell32 is loaded at first use: linked, it would load (with what it loads) at start.
        static const auto createEnumerator =
            vorlin::LateFunction<decltype(&SHCreateStdEnumFmtEtc)>("shell32.dll", "SHCreateStdEnumFmtEtc");
        // Without the function no list is made; a target can still ask for a format directly
        // through QueryGetData.
        if (createEnumerator == nullptr) return E_NOTIMPL;
        return createEnumerator(static_cast<UINT>(list.size()), list.data(), formats);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    // The private destructor means only the delete in Release can end the object, so it cannot
    // live on the stack or be deleted from outside.
    ~OfferedForms() = default;

    static FORMATETC FormatOf(CLIPFORMAT format) { return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

    // The first entry with the requested format decides: a mismatch in aspect, index or medium
    // returns that error at once instead of looking at later entries.
    HRESULT Find(const FORMATETC& wanted, const OfferedForm*& form) const {
        for (const OfferedForm& offered : forms_) {
            if (offered.format != wanted.cfFormat) continue;
            if (wanted.dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
            if (wanted.lindex != -1) return DV_E_LINDEX;
            // tymed is a bit mask, so a request that accepts several media matches as long as
            // HGLOBAL is among them.
            if ((wanted.tymed & TYMED_HGLOBAL) == 0) return DV_E_TYMED;
            form = &offered;
            return S_OK;
        }
        return DV_E_FORMATETC;
    }

    const std::vector<OfferedForm> forms_;
};

}  // namespace

ComRef<IDataObject> MakeDataObject(std::vector<OfferedForm> forms) {
    // The nothrow new yields null when memory runs out, which gives an empty ComRef; otherwise the
    // ComRef takes the object's one starting reference.
    return ComRef<IDataObject>(new (std::nothrow) OfferedForms(std::move(forms)));
}

}  // namespace transfer
